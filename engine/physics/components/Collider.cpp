/*
 * Keeps a collider's entry in the physics world in step with its component: OnEnable adds it,
 * OnDisable removes it, and in between SetTrigger replaces the entry while SetCenter only swaps
 * its shape. While id_ is empty the setters just store the value.
 */
#include "engine/physics/components/Collider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/components/PhysicsSystem.h"
#include "engine/physics/components/Rigidbody.h"

namespace engine {

void Collider::SetTrigger(bool trigger) {
    isTrigger_ = trigger;
    Rebuild();
}

void Collider::SetCenter(Vec3 center) {
    center_ = center;
    Reshape();
}

Rigidbody* Collider::attachedRigidbody() const {
    return gameObject().GetComponentInParent<Rigidbody>();
}

void Collider::Rebuild() {
    if (!id_) return;
    if (PhysicsSystem* system = PhysicsSystem::Current()) {
        system->Remove(*this);
        system->Add(*this);
    }
}

void Collider::Reshape() {
    PhysicsSystem* system = PhysicsSystem::Current();
    if (id_ && system) system->world().SetShape(id_, ScaledShape());
}

void Collider::OnEnable() {
    if (PhysicsSystem* system = PhysicsSystem::Current())
        system->Add(*this);
    else
        PhysicsSystem::WarnMissing(gameObject().GetName());
}

void Collider::OnDisable() {
    if (PhysicsSystem* system = PhysicsSystem::Current()) system->Remove(*this);
    // Cleared even with no system running, so later setters do not use a stale id.
    id_ = {};
}

// The centre keeps the scale's sign while sizes take its magnitude: an x scale of -2 turns a
// centre of 0.5 into -1 and a half extent of 0.5 into 1. A capsule's radius takes the larger of x
// and z, as its outline stays a circle.
ShapeDef Collider::ScaledShape() const {
    ShapeDef shape = LocalShape();
    const Vec3 s = transform().GetLossyScale();
    const Vec3 a{std::abs(s.x), std::abs(s.y), std::abs(s.z)};
    shape.center = {shape.center.x * s.x, shape.center.y * s.y, shape.center.z * s.z};
    shape.halfExtents = {shape.halfExtents.x * a.x, shape.halfExtents.y * a.y, shape.halfExtents.z * a.z};
    shape.radius *= shape.type == ShapeType::Sphere ? std::max({a.x, a.y, a.z}) : std::max(a.x, a.z);
    shape.height *= shape.type == ShapeType::Sphere ? std::max({a.x, a.y, a.z}) : a.y;
    return shape;
}

}  // namespace engine
