// The stage camera's follower: it keeps the offset it had from the avatar when it started, easing towards
// it once per frame (not scaled by the frame time), and may look at the avatar. Given the level's floor,
// it stops short of showing ground beyond it: the view slides along an edge instead, and centres on a
// level narrower than the view.
#pragma once

#include <array>
#include <optional>

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace game {

class PlayerFollow : public engine::Component {
public:
    engine::Ref<engine::Transform> PlayerTransform;
    engine::Vec3 _cameraOffset;  ///< camera minus avatar, taken when the component starts
    float SmoothFactor = 0.5f;   ///< 0..1 of the way each frame; 1 snaps
    bool LookAtPlayer = false;
    /// The floor the view keeps to, metres in x and z (x, y: its corner of least x and z); empty: none.
    engine::Rect bounds;

    /// `position` (the camera's, over a flat floor at height 0) moved the least so that the floor the
    /// view shows lies inside `bounds`; the view's corners on the floor are `footprint`, relative to
    /// the camera.
    static engine::Vec3 KeptInBounds(engine::Vec3 position, const engine::Rect& bounds,
                                     const std::array<engine::Vec3, 4>& footprint);

    /// Spherical interpolation of two vectors: the direction along the arc, the length linearly.
    static engine::Vec3 Slerp(engine::Vec3 from, engine::Vec3 to, float t);

protected:
    void Start() override;
    void LateUpdate() override;

private:
    /// Where the screen's corners meet the floor, relative to the camera; none when a corner sees the
    /// horizon (the view has no edge on the floor to keep in).
    std::optional<std::array<engine::Vec3, 4>> Footprint() const;
};

}  // namespace game
