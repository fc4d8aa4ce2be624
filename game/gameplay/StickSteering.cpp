/*
 * Turns stick input into a level, camera-relative wish, then turns the avatar part of the way
 * towards it.
 */
#include "game/gameplay/StickSteering.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/graphics/Camera.h"

namespace game {

using engine::Vec3;

Vec3 StickSteering::Wish(const engine::VirtualJoystick* stick) {
    if (!stick) return {};
    Vec3 forward{0, 0, 1}, right{1, 0, 0};
    if (const engine::Camera* camera = engine::Camera::main()) {
        const engine::Quat r = camera->transform().GetRotation();
        const Vec3 f = r.Rotate(Vec3::Forward());
        forward = Vec3{f.x, 0, f.z}.Normalized();
        right = r.Rotate({1, 0, 0});
    }
    Vec3 wish = forward * stick->Vertical() + right * stick->Horizontal();
    // A full diagonal (1, 1) would be 1.41 long; shorter wishes keep their length, so a light push
    // stays light.
    if (wish.Length() > 1) wish = wish.Normalized();
    return wish;
}

void StickSteering::Turn(engine::Transform& avatar, Vec3 wish, float rotationSpeed, float dt) {
    const Vec3 local = avatar.GetRotation().Inverse().Rotate(wish);
    // A wish 90 degrees to the right, at speed 240 and dt 0.02, turns 1.57 * 240 * 0.02 = 7.5
    // degrees; a zero wish gives atan2(0, 0) = 0 and no turn.
    const float degrees = std::atan2(local.x, local.z) * rotationSpeed * dt;
    avatar.SetRotation(engine::Quat::AngleAxis(degrees, Vec3::Up()) * avatar.GetRotation());
}

}  // namespace game
