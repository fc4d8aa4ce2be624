// Moves every enabled NavMeshAgent along its path once per fixed step (after FixedUpdate, before the
// physics step, so that the bodies of moved agents follow them in the same step) and holds the navigation
// mesh of the loaded level. Construct one after the Engine; one per engine.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshCache.h"

namespace engine {

class NavMeshAgent;

class NavSystem : public EngineSystem {
public:
    /// Ahead of PhysicsSystem::kOrder in the same phase.
    static constexpr int kOrder = -10;

    NavSystem();
    ~NavSystem() override;
    NavSystem(const NavSystem&) = delete;
    NavSystem& operator=(const NavSystem&) = delete;

    /// The running system, or nullptr (agents then stay where they are).
    static NavSystem* Current();

    /// The mesh agents walk (nullptr before a level's NavMeshSurface built one).
    const std::shared_ptr<const NavMesh>& mesh() const { return mesh_; }
    /// Agents move to the new mesh at their next step.
    void SetMesh(std::shared_ptr<const NavMesh> mesh);
    /// Changes with every SetMesh.
    uint32_t meshVersion() const { return meshVersion_; }

    /// Where the levels' surfaces get their meshes: built every time until a folder is given.
    const NavMeshCache& meshCache() const { return meshCache_; }
    void SetMeshCache(NavMeshCache cache) { meshCache_ = std::move(cache); }

    /// Moves the agents by Time::fixedDeltaTime().
    void Run(SystemPhase phase) override;

private:
    friend class NavMeshAgent;
    std::shared_ptr<const NavMesh> mesh_;
    uint32_t meshVersion_ = 0;
    NavMeshCache meshCache_;
    std::vector<NavMeshAgent*> agents_;
};

}  // namespace engine
