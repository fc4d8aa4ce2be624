#include "engine/physics/components/CapsuleCollider.h"

namespace engine {

void CapsuleCollider::SetRadius(float radius) {
    radius_ = radius;
    Rebuild();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = height;
    Rebuild();
}

}  // namespace engine
