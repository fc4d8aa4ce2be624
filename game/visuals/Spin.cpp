/*
 * Accumulates the angle itself and overwrites the local rotation with it; wrapping at 360 keeps
 * the float precise.
 */
#include "game/visuals/Spin.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace game {

void Spin::Update() {
    angle_ = std::fmod(angle_ + degreesPerSecond * engine::Time::deltaTime(), 360.0f);
    transform().SetLocalRotation(engine::Quat::Euler({0, angle_, 0}));
}

}  // namespace game
