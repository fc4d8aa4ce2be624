// The stage camera's follower: it keeps the offset it had from the avatar when it started, easing towards
// it once per frame (not scaled by the frame time), and may look at the avatar.
#pragma once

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

    /// Spherical interpolation of two vectors: the direction along the arc, the length linearly.
    static engine::Vec3 Slerp(engine::Vec3 from, engine::Vec3 to, float t);

protected:
    void Start() override;
    void LateUpdate() override;
};

}  // namespace game
