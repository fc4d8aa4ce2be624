// Runs the physics world for the engine: in each fixed step (after FixedUpdate) it hands the moves made
// by game code to the world, steps it, writes the bodies' positions back into their Transforms and calls
// OnTriggerEnter/OnTriggerExit on the components of both objects of every trigger contact that began or
// ended. Construct one after the Engine; one per engine.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

class Collider;

class PhysicsSystem : public EngineSystem {
public:
    /// In the fixed step after FixedUpdate, after the navigation agents (NavSystem::kOrder) moved.
    static constexpr int kOrder = 0;

    explicit PhysicsSystem(const PhysicsSettings& settings = {});
    ~PhysicsSystem() override;
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    /// The running system, or nullptr (colliders then stay out of any world).
    static PhysicsSystem* Current();
    PhysicsWorld& world() { return world_; }

    /// One physics step of Time::fixedDeltaTime().
    void Run(SystemPhase phase) override;

private:
    friend class Collider;
    friend class CharacterController;
    friend class Physics;

    void Add(Collider& collider);
    /// Takes the collider out of the world; its trigger contacts end now.
    void Remove(Collider& collider);
    /// Game code moved the object: tell the world (a teleport, or a kinematic move through contacts).
    void PushPose(Collider& collider);
    /// The world moved the body: place the object there.
    void PullPose(Collider& collider);
    void Deliver(const std::vector<TriggerEvent>& events);
    static void WarnMissing(const std::string& objectName);

    PhysicsWorld world_;
    std::vector<Collider*> colliders_;
    std::vector<TriggerEvent> events_;
    std::vector<RayHit> rayHits_;
};

}  // namespace engine
