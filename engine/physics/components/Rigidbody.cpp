/*
 * Turns calls made on a body into calls on the physics world. Each one looks up the running system
 * and the collider that stands for the body, then acts on that collider's id; without either,
 * setters do nothing and getters return a fallback. No collider is cached here, so changes to the
 * object's components count from the next call. Switching the kinematic mode or enabling the
 * component rebuilds the colliders.
 */
#include "engine/physics/components/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/components/Collider.h"
#include "engine/physics/components/PhysicsSystem.h"

namespace engine {

void Rigidbody::SetKinematic(bool kinematic) {
    if (isKinematic_ == kinematic) return;
    // Set before the rebuild, so code that reads isKinematic() during it sees the new mode.
    isKinematic_ = kinematic;
    RebuildColliders();
}

// A solid collider ends the search at once, while the first trigger is only remembered in case
// none follows. Destroyed and disabled colliders never count.
Collider* Rigidbody::body() const {
    Collider* trigger = nullptr;
    for (const auto& c : gameObject().GetComponents()) {
        auto* collider = dynamic_cast<Collider*>(c.get());
        if (!collider || collider->IsDestroyed() || !collider->IsEnabled()) continue;
        if (!collider->isTrigger()) return collider;
        if (!trigger) trigger = collider;
    }
    return trigger;
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    PhysicsSystem* system = PhysicsSystem::Current();
    Collider* collider = body();
    if (!system || !collider || !collider->id()) return;
    // A mass of zero or less counts as 1, which keeps the divisions below finite.
    const float m = mass > 0 ? mass : 1, dt = Time::fixedDeltaTime();
    Vec3 change = force;
    switch (mode) {
        case ForceMode::Force:
            // With mass 2 and a step of 0.02 s, a force of 100 adds 1 m/s.
            change = force * (dt / m);
            break;
        case ForceMode::Acceleration:
            change = force * dt;
            break;
        case ForceMode::Impulse:
            change = force / m;
            break;
        case ForceMode::VelocityChange:
            break;
    }
    system->world().AddVelocityChange(collider->id(), change);
}

void Rigidbody::MovePosition(Vec3 position) {
    PhysicsSystem* system = PhysicsSystem::Current();
    Collider* collider = body();
    if (system && collider && collider->id()) system->world().MovePosition(collider->id(), position);
}

Vec3 Rigidbody::velocity() const {
    PhysicsSystem* system = PhysicsSystem::Current();
    Collider* collider = body();
    return system && collider ? system->world().GetVelocity(collider->id()) : Vec3{};
}

void Rigidbody::SetVelocity(Vec3 velocity) {
    PhysicsSystem* system = PhysicsSystem::Current();
    Collider* collider = body();
    if (system && collider) system->world().SetVelocity(collider->id(), velocity);
}

Vec3 Rigidbody::position() const {
    PhysicsSystem* system = PhysicsSystem::Current();
    Collider* collider = body();
    // A collider whose id is zero also falls back to the Transform.
    return system && collider && collider->id() ? system->world().GetPosition(collider->id())
                                                : transform().GetPosition();
}

void Rigidbody::OnEnable() {
    RebuildColliders();
}

void Rigidbody::OnDisable() {
    // An object going away or inactive takes its colliders along; only a body removed from a live object
    // leaves them behind, static or riding on what is above.
    if (!gameObject().IsDestroyed() && gameObject().IsActiveInHierarchy()) RebuildColliders();
}

void Rigidbody::RebuildColliders() const {
    for (Collider* c : gameObject().GetComponentsInChildren<Collider>())
        c->Rebuild();
}

}  // namespace engine
