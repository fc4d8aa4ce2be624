// An upright capsule: a circle in the floor plane with a vertical extent of `height` around its centre.
#pragma once

#include "engine/physics/components/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    /// Metres (0.5 by default).
    float radius() const { return radius_; }
    void SetRadius(float radius);
    /// Bottom to top, metres (2 by default).
    float height() const { return height_; }
    void SetHeight(float height);

protected:
    ShapeDef LocalShape() const override { return ShapeDef::Capsule(center(), radius_, height_); }

private:
    float radius_ = 0.5f;
    float height_ = 2;
};

}  // namespace engine
