// Base of the collider components: one shape on the object, placed by its Transform (position, yaw and
// scale; pitch and roll are ignored, the game is played on a flat floor) and its GameObject's layer.
//
// What the collider is in the physics world follows from its object: the body of a Rigidbody on the
// same object (dynamic, or kinematic), a CharacterController, a kinematic follower of its Transform when
// a Rigidbody or CharacterController sits above it in the tree, and static otherwise. It exists while
// the component is enabled on an active object and a PhysicsSystem runs; disabling ends its trigger
// contacts at once (OnTriggerExit on the other side).
#pragma once

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/physics/ColliderDef.h"

namespace engine {

class Rigidbody;

class Collider : public Component {
public:
    bool isTrigger() const { return isTrigger_; }
    /// A trigger reports contacts (OnTriggerEnter/OnTriggerExit) and blocks nothing.
    void SetTrigger(bool trigger);
    /// Centre of the shape in the object's frame, metres; y is the middle of its vertical extent.
    Vec3 center() const { return center_; }
    void SetCenter(Vec3 center);
    /// The Rigidbody this collider moves with (on its object or above it), or nullptr.
    Rigidbody* attachedRigidbody() const;
    /// The collider in the physics world; empty while disabled or with no PhysicsSystem running.
    ColliderId id() const { return id_; }
    BodyType bodyType() const { return bodyType_; }

protected:
    /// The shape in the object's frame, before its scale.
    virtual ShapeDef LocalShape() const = 0;
    /// Makes the collider anew from its fields (what it is changed: trigger, body type).
    void Rebuild();
    /// Gives the collider its new shape and keeps its contacts; subclasses call it when a size changes.
    void Reshape();
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsSystem;
    friend class CharacterController;
    friend class Rigidbody;  // rebuilds the colliders that change with it
    /// LocalShape with the object's scale applied.
    ShapeDef ScaledShape() const;

    bool isTrigger_ = false;
    Vec3 center_;
    ColliderId id_;
    BodyType bodyType_ = BodyType::Static;
    bool follower_ = false;   // kinematic because something above it moves: it follows its Transform
    bool character_ = false;  // a CharacterController: moved by Move alone
    // The pose and layer last exchanged with the physics world; a difference is a move by game code.
    Vec3 syncedPosition_;
    Quat syncedRotation_;
    int syncedLayer_ = 0;
};

}  // namespace engine
