/*
 * Closes a share 1 - e^(-stiffness * dt) of the gap per frame, so easing is frame-rate
 * independent: about 9.5% at 1/60 s.
 */
#include "app/render_cones/FollowCamera.h"

#include <cmath>

#include "engine/core/Time.h"

namespace cones {

void FollowCamera::LateUpdate() {
    if (!target) return;
    const engine::Vec3 goal = target->GetPosition() + offset;
    const float t = 1 - std::exp(-stiffness * engine::Time::deltaTime());
    transform().SetPosition(engine::Lerp(transform().GetPosition(), goal, t));
}

}  // namespace cones
