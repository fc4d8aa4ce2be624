/*
 * Holds the current mesh and its version, and steps the enabled agents after each fixed update;
 * agents compare versions to notice a new mesh.
 */
#include "engine/nav/components/NavSystem.h"

#include "engine/core/SystemInstance.h"
#include "engine/core/Time.h"

#include "engine/nav/components/NavMeshAgent.h"

namespace engine {
NavSystem::NavSystem() : EngineSystem(PhaseBit(SystemPhase::AfterFixedUpdate), kOrder) {
    SystemInstance<NavSystem>::Set(Engine::Get(), this);
    Engine::Get().AddSystem(this);
    // Agents enabled before the system existed walk from now on.
    for (NavMeshAgent* agent : FindObjectsOfType<NavMeshAgent>())
        if (agent->IsActiveAndEnabled()) agents_.push_back(agent);
}

NavSystem::~NavSystem() {
    SystemInstance<NavSystem>::Clear(engine(), this);
}

NavSystem* NavSystem::Current() {
    return SystemInstance<NavSystem>::Get();
}

void NavSystem::SetMesh(std::shared_ptr<const NavMesh> mesh) {
    mesh_ = std::move(mesh);
    // Counts up for a null mesh too, so agents bound to the old one let go of it at their next
    // Bind.
    ++meshVersion_;
}

void NavSystem::Run(SystemPhase) {
    // The fixed step matches the phase this system runs in.
    const float dt = Time::fixedDeltaTime();
    for (NavMeshAgent* agent : agents_)
        agent->Step(dt);
}

}  // namespace engine
