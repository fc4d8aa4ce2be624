// Moves its object as an upright capsule that slides along walls and bodies and stands on the floor.
// It moves only through Move, at once, and is kinematic to everything else; gravity is the caller's.
#pragma once

#include <cstdint>

#include "engine/physics/components/Collider.h"

namespace engine {

/// What the last Move touched (bits).
enum CollisionFlags : uint8_t { CollisionNone = 0, CollisionSides = 1, CollisionBelow = 4 };

class CharacterController : public Collider {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);
    float height() const { return height_; }
    void SetHeight(float height);

    /// Moves by `motion` (metres; add gravity to its y) and places the object where the move ended.
    CollisionFlags Move(Vec3 motion);
    /// The last Move ended on the floor.
    bool isGrounded() const { return grounded_; }
    /// The last Move's displacement over the time it covered (the fixed step inside FixedUpdate).
    Vec3 velocity() const { return velocity_; }

protected:
    ShapeDef LocalShape() const override { return ShapeDef::Capsule(center(), radius_, height_); }

private:
    float radius_ = 0.5f;
    float height_ = 2;
    bool grounded_ = false;
    Vec3 velocity_;
};

}  // namespace engine
