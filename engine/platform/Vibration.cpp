/*
 * Records vibration requests and counts cancels in the running engine's state; no device is driven
 * here.
 */
#include "engine/platform/Vibration.h"

#include "engine/core/Engine.h"

namespace engine {
namespace {

struct VibrationState {
    std::vector<VibrationRequest> requests;
    int cancels = 0;
};

VibrationState& S() {
    return Engine::Get().State<VibrationState>();
}

}  // namespace

void Vibration::Vibrate(int milliseconds, int amplitude) {
    // Each Vibrate also adds one to cancels, even when nothing was vibrating before.
    Cancel();
    S().requests.push_back({milliseconds, amplitude});
}

void Vibration::Cancel() {
    ++S().cancels;
}

const std::vector<VibrationRequest>& Vibration::requests() {
    return S().requests;
}

int Vibration::cancels() {
    return S().cancels;
}

void Vibration::Reset() {
    S() = {};
}

}  // namespace engine
