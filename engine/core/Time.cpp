/*
 * Reads each clock from the running engine's TimeState at the moment of the call, keeping no copy;
 * the time scale is the one value written here.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"

namespace engine {
namespace {
TimeState& Clocks() {
    return Engine::Get().Clocks();
}
}  // namespace

double Time::time() {
    return Clocks().time;
}
float Time::deltaTime() {
    return Clocks().deltaTime;
}
double Time::unscaledTime() {
    return Clocks().unscaledTime;
}
float Time::unscaledDeltaTime() {
    return Clocks().unscaledDeltaTime;
}
double Time::realtimeSinceStartup() {
    return Clocks().realtime;
}
double Time::fixedTime() {
    return Clocks().fixedTime;
}
long Time::frameCount() {
    return Clocks().frameCount;
}
long Time::fixedStepCount() {
    return Clocks().fixedStepCount;
}
float Time::timeScale() {
    return Clocks().timeScale;
}
void Time::SetTimeScale(float scale) {
    // A negative scale is stored as 0, so -0.5 freezes game time; no upper limit applies.
    Clocks().timeScale = scale < 0 ? 0 : scale;
}

}  // namespace engine
