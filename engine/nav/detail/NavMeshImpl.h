// The Detour side of a NavMesh, shared with the agents that walk it; only the module's sources see it.
#pragma once

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include "engine/nav/NavMesh.h"

namespace engine {

struct NavMesh::Impl {
    static constexpr int kMaxPath = 256;

    ~Impl() {
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
    }

    /// The polygon under or nearest to p within the search box, and the point on it.
    dtPolyRef Nearest(const float* p, float* onPoly) const {
        dtPolyRef ref = 0;
        query->findNearestPoly(p, searchExtents, &filter, &ref, onPoly);
        return ref;
    }

    /// The mesh's one tile.
    const dtMeshTile& Tile() const { return *static_cast<const dtNavMesh*>(mesh)->getTile(0); }

    /// A point of the mesh as the world sees it: the voxels put the mesh up to a cell above the floor,
    /// which is flat, so the height is the floor's.
    Vec3 OnFloor(const float* v) const { return {v[0], floorHeight, v[2]}; }

    NavMeshBuildSettings settings;
    float floorHeight = 0;
    dtNavMesh* mesh = nullptr;
    // Queries keep their search nodes here; one query serves every agent, one call at a time.
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter;
    float searchExtents[3] = {1, 2, 1};
    int polygons = 0;
    // Scratch space of the queries.
    mutable dtPolyRef path[kMaxPath];
    mutable float straight[kMaxPath * 3];
};

}  // namespace engine
