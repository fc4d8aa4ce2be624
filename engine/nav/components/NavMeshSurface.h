// Builds the level's navigation mesh from its floor rectangle and every static solid BoxCollider of the
// loaded scenes (walls, crates), and hands it to the NavSystem for the agents. Call BuildNavMesh once the
// level's objects are in place.
#pragma once

#include <memory>
#include <string>

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/nav/NavMesh.h"

namespace engine {

class NavMeshSurface : public Component {
public:
    /// Middle of the floor in the world; the floor's height is its y.
    Vec3 center;
    /// The floor's extent along x and z, metres.
    Vec2 size{20, 20};
    NavMeshBuildSettings settings;

    /// Builds the mesh; on failure keeps the previous one and says why in `error` (and the log).
    bool BuildNavMesh(std::string* error = nullptr);
    const std::shared_ptr<const NavMesh>& navMesh() const { return mesh_; }

protected:
    /// The surface's mesh leaves with it.
    void OnDisable() override;

private:
    std::shared_ptr<const NavMesh> mesh_;
};

}  // namespace engine
