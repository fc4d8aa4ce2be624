/*
 * Derives yaw and pitch from the body's velocity once the frame's updates have run.
 */
#include "game/visuals/Streak.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace game {

void Streak::LateUpdate() {
    if (!body) return;
    const engine::Vec3 v = body->velocity();
    const float flat = std::hypot(v.x, v.z);
    // Without horizontal speed the yaw has no stable direction, so the last rotation stays.
    if (flat < 0.01f) return;
    const float yaw = std::atan2(v.x, v.z) * engine::kRad2Deg;
    const float pitch = -std::atan2(v.y, flat) * engine::kRad2Deg;
    transform().SetRotation(engine::Quat::Euler({pitch, yaw, 0}));
}

}  // namespace game
