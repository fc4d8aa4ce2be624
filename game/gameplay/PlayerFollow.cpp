/*
 * Runs one pass per frame: LateUpdate adds the offset taken in Start to the player's position,
 * corrects that target twice and eases the camera towards it. FloorSeenAt turns screen points into
 * floor points relative to the camera, and KeptInBounds and KeptAround shift the target by them.
 * KeptAround comes second, so the player's place on screen wins over the level's edge.
 */
#include "game/gameplay/PlayerFollow.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/graphics/Camera.h"
#include "engine/platform/Screen.h"

namespace game {

using engine::Vec3;

Vec3 PlayerFollow::Slerp(Vec3 from, Vec3 to, float t) {
    t = engine::Clamp01(t);
    const float la = from.Length(), lb = to.Length();
    // So short a vector has no usable direction, and dividing by its length would blow up.
    if (la < 1e-6f || lb < 1e-6f) return engine::Lerp(from, to, t);
    const Vec3 a = from / la, b = to / lb;
    // Rounding can push the product of two unit vectors just past 1, where acos gives NaN.
    const float cosine = std::clamp(Dot(a, b), -1.0f, 1.0f);
    const float angle = std::acos(cosine);
    Vec3 direction;
    if (angle < 1e-4f) {
        direction = engine::Lerp(a, b, t).Normalized();
    } else {
        // Rotate a towards b within their plane (an arbitrary plane when they are opposite).
        Vec3 axis = engine::Cross(a, b);
        // Opposite vectors have a zero cross product; x then helps unless a lies near it, where
        // that product would shrink too.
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

Vec3 PlayerFollow::KeptInBounds(Vec3 position, const engine::Rect& bounds,
                                const std::array<Vec3, 4>& footprint) {
    float minX = footprint[0].x, maxX = minX, minZ = footprint[0].z, maxZ = minZ;
    for (const Vec3& corner : footprint) {
        minX = std::min(minX, corner.x), maxX = std::max(maxX, corner.x);
        minZ = std::min(minZ, corner.z), maxZ = std::max(maxZ, corner.z);
    }
    // The range the camera may take on one axis; a level narrower than the view shows it centred.
    const auto keep = [](float at, float lo, float hi) {
        // With bounds from 0 to 20 and corners at -4 and 4 the camera keeps to 4..16; a width of 6
        // inverts the range to 4..2 and gives 3. std::clamp is undefined on an inverted range.
        return lo <= hi ? std::clamp(at, lo, hi) : (lo + hi) / 2;
    };
    position.x = keep(position.x, bounds.x - minX, bounds.x + bounds.width - maxX);
    position.z = keep(position.z, bounds.y - minZ, bounds.y + bounds.height - maxZ);
    return position;
}

Vec3 PlayerFollow::KeptAround(Vec3 position, Vec3 player, Vec3 lowest, Vec3 highest) {
    // Along the floor the way the view looks: how far from the camera the player stands, and may stand.
    Vec3 ahead{highest.x - lowest.x, 0, highest.z - lowest.z};
    if (ahead.Length() < 1e-4f) return position;
    ahead = ahead.Normalized();
    // With from 2, to 8 and at 10, the camera advances 2 and the player ends at 8. Since from is
    // below to, at most one shift applies.
    const float at = Dot(player - position, ahead), from = Dot(lowest, ahead), to = Dot(highest, ahead);
    if (at > to) position += ahead * (at - to);
    if (at < from) position -= ahead * (from - at);
    return position;
}

std::optional<Vec3> PlayerFollow::FloorSeenAt(const engine::Camera& camera, const engine::Mat4& clipToWorld,
                                              engine::Vec2 screen) const {
    const Vec3 direction = camera.ScreenPointToRay(screen, clipToWorld).direction;
    if (direction.y > -1e-3f) return std::nullopt;
    // From height 10, the direction (0, -0.8, 0.6) is scaled by 12.5 to (0, -10, 7.5).
    return direction * (transform().GetPosition().y / -direction.y);
}

void PlayerFollow::LateUpdate() {
    if (!PlayerTransform) return;
    Vec3 target = PlayerTransform->GetPosition() + _cameraOffset;
    const auto* camera = GetComponent<engine::Camera>();
    if (camera && bounds.width > 0 && bounds.height > 0) {
        const engine::Mat4 clipToWorld = camera->clipToWorldMatrix();
        const auto seenAt = [&](engine::Vec2 screen) { return FloorSeenAt(*camera, clipToWorld, screen); };
        const engine::Vec2 screen = engine::Screen::size();
        const auto a = seenAt({0, 0}), b = seenAt({screen.x, 0});
        const auto c = seenAt({0, screen.y}), d = seenAt({screen.x, screen.y});
        // A corner without floor leaves the footprint open-ended, so the bounds are skipped for
        // that frame.
        if (a && b && c && d) target = KeptInBounds(target, bounds, {*a, *b, *c, *d});
        // Near an edge of the level the player would slide under the top bar or the thumbs: the view
        // gives way and shows a little of the ground beyond.
        const auto lowest = seenAt({screen.x / 2, screen.y * kLowestPlayerRow});
        const auto highest = seenAt({screen.x / 2, screen.y * kHighestPlayerRow});
        if (lowest && highest) target = KeptAround(target, PlayerTransform->GetPosition(), *lowest, *highest);
    }
    // Both positions count as vectors from the world origin, so the path bends about that point.
    transform().SetPosition(Slerp(transform().GetPosition(), target, SmoothFactor));
    if (LookAtPlayer) {
        const Vec3 d = (PlayerTransform->GetPosition() - transform().GetPosition()).Normalized();
        const float yaw = std::atan2(d.x, d.z) * engine::kRad2Deg;
        const float pitch = -std::asin(std::clamp(d.y, -1.0f, 1.0f)) * engine::kRad2Deg;
        transform().SetRotation(engine::Quat::Euler({pitch, yaw, 0}));
    }
}

}  // namespace game
