// Keeps the camera at a fixed offset from its target, easing towards it so a move reads smoothly.
#pragma once

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace cones {

class FollowCamera : public engine::Component {
public:
    engine::Ref<engine::Transform> target;
    engine::Vec3 offset;
    /// How fast the camera closes the gap, per second (higher is stiffer).
    float stiffness = 6;

protected:
    void LateUpdate() override;
};

}  // namespace cones
