// A navigation mesh of one level, built with Recast from the level's floor and its boxes when the level
// loads, and its Detour queries: nearest point, paths (the polygons and the straight corners through
// them) and walkability rays. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"
#include "engine/nav/NavMeshSource.h"

namespace engine {

struct NavMeshBuildSettings {
    /// The agents' size: the mesh keeps `agentRadius` away from every wall, metres.
    float agentRadius = 0.4f;
    float agentHeight = 2;
    /// A box whose bottom is at least this far above the floor does not block (a beam overhead).
    float agentMaxClimb = 0.3f;
    /// Voxel size of the build: finer follows walls more closely and builds more slowly, metres.
    float cellSize = 0.2f;
    float cellHeight = 0.1f;
};

enum class NavPathStatus {
    /// The path reaches the destination.
    Complete,
    /// The destination cannot be reached; the path ends at the nearest point that can.
    Partial,
    /// No path: the start or the destination is off the mesh.
    Invalid,
};

/// Where a walkability ray left the mesh.
struct NavRayHit {
    Vec3 position;
    float distance = 0;
};

class NavMesh {
public:
    /// Builds the mesh, or returns nullptr and says why in `error`.
    static std::unique_ptr<NavMesh> Build(const NavMeshSource& source, const NavMeshBuildSettings& settings,
                                          std::string* error = nullptr);
    /// Builds the mesh in Detour's own tile format, for storing: `tile` gets the bytes that FromTileData
    /// makes the same mesh from (Build does just that). False, with why in `error`, when it cannot.
    static bool BuildTileData(const NavMeshSource& source, const NavMeshBuildSettings& settings,
                              std::string& tile, std::string* error = nullptr);
    /// The mesh of tile data that BuildTileData made with the same settings, or nullptr with why in
    /// `error` when the bytes are not one whole tile of this Detour's format. The bytes are copied.
    static std::unique_ptr<NavMesh> FromTileData(std::string_view tile, const NavMeshBuildSettings& settings,
                                                 float floorHeight, std::string* error = nullptr);
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    const NavMeshBuildSettings& Settings() const;
    int PolygonCount() const;

    /// The point of the mesh nearest to `position`, if one lies within maxDistance.
    bool SamplePosition(Vec3 position, float maxDistance, Vec3& onMesh) const;
    /// The corners of the shortest path from `from` to `to` (both ends included; empty when Invalid).
    NavPathStatus FindPath(Vec3 from, Vec3 to, std::vector<Vec3>& corners) const;
    /// Walks a straight line over the mesh from `from` towards `to`; true, with where it stopped, when
    /// an edge of the mesh is in the way.
    bool Raycast(Vec3 from, Vec3 to, NavRayHit& hit) const;

private:
    friend class NavAgent;
    struct Impl;
    NavMesh();
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
