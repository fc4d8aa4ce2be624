// Turns a node about the vertical axis from one yaw to another (degrees, any values: no wrap at 360), as
// a tween targeted at the node's transform, so killing the node's tweens stops it.
#pragma once

#include "engine/core/Transform.h"
#include "engine/tween/TweenHandle.h"

namespace game {

class YawTween {
public:
    /// Local rotation (yaw only) from `fromDegrees` to `toDegrees` over `seconds`.
    static engine::TweenHandle Local(engine::Transform& node, float fromDegrees, float toDegrees,
                                     float seconds);
    /// World rotation (yaw only), the same way.
    static engine::TweenHandle World(engine::Transform& node, float fromDegrees, float toDegrees,
                                     float seconds);
    /// The yaw of a rotation, degrees in [0, 360).
    static float YawOf(engine::Quat rotation) { return rotation.EulerAngles().y; }
};

}  // namespace game
