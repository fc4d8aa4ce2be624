// The stage camera's follower: it keeps the offset it had from the avatar when it started, easing towards
// it once per frame (not scaled by the frame time), and may look at the avatar. Given the level's floor,
// it stops short of showing ground beyond it: the view slides along an edge instead, and centres on a
// level narrower than the view; only so far, though, that the player stays clear of the screen's top and
// bottom bands.
#pragma once

#include <array>
#include <optional>

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {
class Camera;
}

namespace game {

class PlayerFollow : public engine::Component {
public:
    engine::Ref<engine::Transform> PlayerTransform;
    engine::Vec3 _cameraOffset;  ///< camera minus avatar, taken when the component starts
    float SmoothFactor = 0.5f;   ///< 0..1 of the way each frame; 1 snaps
    bool LookAtPlayer = false;
    /// The floor the view keeps to, metres in x and z (x, y: its corner of least x and z); empty: none.
    engine::Rect bounds;
    /// Screen heights (0 bottom .. 1 top) the player's feet keep between where the bounds would push
    /// it under the thumbs or the top bar.
    static constexpr float kLowestPlayerRow = 0.25f, kHighestPlayerRow = 0.75f;

    /// `position` (the camera's, over a flat floor at height 0) moved the least so that the floor the
    /// view shows lies inside `bounds`; the view's corners on the floor are `footprint`, relative to
    /// the camera.
    static engine::Vec3 KeptInBounds(engine::Vec3 position, const engine::Rect& bounds,
                                     const std::array<engine::Vec3, 4>& footprint);
    /// `position` moved the least along the view so that `player`'s feet lie between the floor points
    /// `lowest` and `highest` (relative to the camera) of two screen rows.
    static engine::Vec3 KeptAround(engine::Vec3 position, engine::Vec3 player, engine::Vec3 lowest,
                                   engine::Vec3 highest);

    /// Spherical interpolation of two vectors: the direction along the arc, the length linearly.
    static engine::Vec3 Slerp(engine::Vec3 from, engine::Vec3 to, float t);

protected:
    void Start() override;
    void LateUpdate() override;

private:
    /// The floor point seen at a screen point, relative to the camera; none above the horizon.
    std::optional<engine::Vec3> FloorSeenAt(const engine::Camera& camera, const engine::Mat4& clipToWorld,
                                            engine::Vec2 screen) const;
};

}  // namespace game
