/*
 * Changes a sphere's radius, then has the collider reshape itself.
 */
#include "engine/physics/components/SphereCollider.h"

namespace engine {

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    Reshape();
}

}  // namespace engine
