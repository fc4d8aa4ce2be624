// Makes the object a moving body: its collider (the first solid one on the object, else the first
// trigger) is driven by velocity and contacts, or, kinematic, only by MovePosition and its Transform.
// The physics step writes the body's position back into the Transform.
#pragma once

#include "engine/base/Math.h"
#include "engine/core/Component.h"

namespace engine {

class Collider;

enum class ForceMode {
    /// Newtons over one physics step, through the mass.
    Force,
    /// Metres per second squared over one physics step, whatever the mass.
    Acceleration,
    /// Newton-seconds, through the mass.
    Impulse,
    /// Metres per second, at once and whatever the mass (a bullet's launch).
    VelocityChange,
};

class Rigidbody : public Component {
public:
    /// Kilograms; only Force and Impulse read it.
    float mass = 1;

    bool isKinematic() const { return isKinematic_; }
    /// A kinematic body moves only when told to and pushes dynamic bodies out of its way.
    void SetKinematic(bool kinematic);

    /// Changes the velocity of a dynamic body; a kinematic one ignores forces.
    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    /// Moves the body to `position` during the next physics step (through contacts, for a dynamic one).
    void MovePosition(Vec3 position);
    Vec3 velocity() const;
    void SetVelocity(Vec3 velocity);
    /// The body's position in the physics world (the Transform's after each step).
    Vec3 position() const;

    /// The collider that is this body, or nullptr.
    Collider* body() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    /// Every collider of the object and its children changes with this body.
    void RebuildColliders() const;
    bool isKinematic_ = false;
};

}  // namespace engine
