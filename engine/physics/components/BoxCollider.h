// A box: size on each axis in the object's frame, turned with the object's yaw.
#pragma once

#include "engine/physics/components/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    /// Full size, metres (1 x 1 x 1 by default).
    Vec3 size() const { return size_; }
    void SetSize(Vec3 size);

protected:
    ShapeDef LocalShape() const override { return ShapeDef::Box(center(), size_ * 0.5f); }

private:
    Vec3 size_ = Vec3::One();
};

}  // namespace engine
