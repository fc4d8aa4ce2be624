#include "engine/nav/components/NavSystem.h"

#include <cassert>

#include "engine/nav/components/NavMeshAgent.h"

namespace engine {
namespace {
NavSystem* g_current = nullptr;
}

NavSystem::NavSystem() {
    assert(!g_current && "one NavSystem at a time");
    g_current = this;
    Engine::Get().AddSystem(this);
    // Agents enabled before the system existed walk from now on.
    for (NavMeshAgent* agent : FindObjectsOfType<NavMeshAgent>())
        if (agent->IsActiveAndEnabled()) agents_.push_back(agent);
}

NavSystem::~NavSystem() {
    if (Engine::Exists()) Engine::Get().RemoveSystem(this);
    if (g_current == this) g_current = nullptr;
}

NavSystem* NavSystem::Current() {
    return g_current;
}

void NavSystem::SetMesh(std::shared_ptr<const NavMesh> mesh) {
    mesh_ = std::move(mesh);
    ++meshVersion_;
}

void NavSystem::FixedStep(float dt) {
    for (NavMeshAgent* agent : agents_)
        agent->Step(dt);
}

}  // namespace engine
