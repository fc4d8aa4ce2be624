/*
 * Stores a box's new size and passes it on through Reshape.
 */
#include "engine/physics/components/BoxCollider.h"

namespace engine {

void BoxCollider::SetSize(Vec3 size) {
    size_ = size;
    Reshape();
}

}  // namespace engine
