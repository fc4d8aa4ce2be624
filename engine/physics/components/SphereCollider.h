// A sphere: a circle in the floor plane, as high as it is wide.
#pragma once

#include "engine/physics/components/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    /// Metres (0.5 by default); the attack range of a weapon, for a trigger sphere.
    float radius() const { return radius_; }
    void SetRadius(float radius);

protected:
    ShapeDef LocalShape() const override { return ShapeDef::Sphere(center(), radius_); }

private:
    float radius_ = 0.5f;
};

}  // namespace engine
