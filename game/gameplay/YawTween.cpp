/*
 * Tweens a plain number and rebuilds the rotation from it at each step, so 350 to 370 turns 20
 * degrees forward, while 350 to 10 turns 340 back.
 */
#include "game/gameplay/YawTween.h"

#include "engine/core/Engine.h"

namespace game {

engine::TweenHandle YawTween::Local(engine::Transform& node, float fromDegrees, float toDegrees,
                                    float seconds) {
    return engine::Engine::Get()
        .Tweens()
        .FromTo(
            [t = &node](float yaw) {
                // Pitch and roll are written as zero, so a tilted node loses its tilt.
                t->SetLocalRotation(engine::Quat::Euler({0, yaw, 0}));
            },
            fromDegrees, toDegrees, seconds)
        .SetTarget(&node);
}

engine::TweenHandle YawTween::World(engine::Transform& node, float fromDegrees, float toDegrees,
                                    float seconds) {
    return engine::Engine::Get()
        .Tweens()
        .FromTo(
            [t = &node](float yaw) {
                t->SetRotation(engine::Quat::Euler({0, yaw, 0}));
            },
            fromDegrees, toDegrees, seconds)
        .SetTarget(&node);
}

}  // namespace game
