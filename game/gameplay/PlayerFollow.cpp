/*
 * Moves the follower towards the avatar's position plus an offset measured once at start. The
 * easing runs in the late update, and the look-at angles come from the position just set, so the
 * order of the two steps matters. The interpolation treats both positions as vectors from the
 * world origin, so the path bends around that origin.
 */
#include "game/gameplay/PlayerFollow.h"

#include <algorithm>
#include <cmath>

namespace game {

using engine::Vec3;

// From (1, 0, 0) to (0, 0, 3) at t = 0.5 the direction turns 45 of the 90 degrees and the length
// becomes 2, giving about (1.41, 0, 1.41).
Vec3 PlayerFollow::Slerp(Vec3 from, Vec3 to, float t) {
    t = engine::Clamp01(t);
    const float la = from.Length(), lb = to.Length();
    // A vector of almost no length has no direction to divide out, so the blend is linear.
    if (la < 1e-6f || lb < 1e-6f) return engine::Lerp(from, to, t);
    const Vec3 a = from / la, b = to / lb;
    // Rounding can push the dot product just past 1, where acos would return NaN.
    const float cosine = std::clamp(Dot(a, b), -1.0f, 1.0f);
    const float angle = std::acos(cosine);
    Vec3 direction;
    if (angle < 1e-4f) {
        direction = engine::Lerp(a, b, t).Normalized();
    } else {
        // Rotate a towards b within their plane (an arbitrary plane when they are opposite).
        Vec3 axis = engine::Cross(a, b);
        // Opposite vectors have no cross product to serve as axis; the x axis is crossed instead,
        // or y when a lies nearly along x.
        if (axis.Length() < 1e-6f)
            axis = std::abs(a.x) < 0.9f ? engine::Cross(a, {1, 0, 0}) : engine::Cross(a, {0, 1, 0});
        const Vec3 ortho = engine::Cross(axis.Normalized(), a);
        direction = a * std::cos(angle * t) + ortho * std::sin(angle * t);
    }
    return direction * engine::Lerp(la, lb, t);
}

void PlayerFollow::Start() {
    if (PlayerTransform) _cameraOffset = transform().GetPosition() - PlayerTransform->GetPosition();
}

void PlayerFollow::LateUpdate() {
    if (!PlayerTransform) return;
    const Vec3 target = PlayerTransform->GetPosition() + _cameraOffset;
    transform().SetPosition(Slerp(transform().GetPosition(), target, SmoothFactor));
    if (LookAtPlayer) {
        const Vec3 d = (PlayerTransform->GetPosition() - transform().GetPosition()).Normalized();
        const float yaw = std::atan2(d.x, d.z) * engine::kRad2Deg;
        // The sign is flipped so that an avatar below the camera gives a positive pitch.
        const float pitch = -std::asin(std::clamp(d.y, -1.0f, 1.0f)) * engine::kRad2Deg;
        transform().SetRotation(engine::Quat::Euler({pitch, yaw, 0}));
    }
}

}  // namespace game
