/*
 * Stores a capsule's new radius or height and passes it on through Reshape.
 */
#include "engine/physics/components/CapsuleCollider.h"

namespace engine {

void CapsuleCollider::SetRadius(float radius) {
    radius_ = radius;
    Reshape();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = height;
    Reshape();
}

}  // namespace engine
