/*
 * Turns a flat floor rectangle with yawed boxes on it into one Detour tile, loads such a tile, and
 * answers nearest-point, path and ray queries on it. Build only chains BuildTileData and
 * FromTileData, so a freshly built mesh goes through the same checks and loading as one whose
 * bytes were stored. FindPath and Raycast are const yet write into the path buffer held by impl_,
 * so two queries on one mesh must not run at the same time.
 */
#include "engine/nav/NavMesh.h"

#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include <cmath>
#include <cstring>

#include <recastnavigation/DetourCommon.h>
#include "engine/nav/detail/NavMeshImpl.h"

namespace engine {
namespace {

// Owners of Recast's intermediate results, freed whatever way the build ends.
struct RecastScratch {
    rcHeightfield* solid = rcAllocHeightfield();
    rcCompactHeightfield* compact = rcAllocCompactHeightfield();
    rcContourSet* contours = rcAllocContourSet();
    rcPolyMesh* polys = rcAllocPolyMesh();
    rcPolyMeshDetail* detail = rcAllocPolyMeshDetail();
    ~RecastScratch() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(compact);
        rcFreeContourSet(contours);
        rcFreePolyMesh(polys);
        rcFreePolyMeshDetail(detail);
    }
};

// Callers may pass a null `error`; the text is then dropped and only the false or nullptr they
// return tells of the failure.
void Fail(std::string* error, const std::string& why) {
    if (error) *error = why;
}

void Store(Vec3 v, float* out) {
    out[0] = v.x, out[1] = v.y, out[2] = v.z;
}

// Detour trusts the counts in a tile's header to find its arrays, so tile bytes from outside must add up
// to exactly the size those counts give (the layout dtNavMesh::addTile reads) before it sees them.
bool TileDataIsWhole(std::string_view tile) {
    // The size comes first, so that copying the header below cannot read past the end of a short
    // input.
    if (tile.size() < sizeof(dtMeshHeader)) return false;
    dtMeshHeader h;
    // Copied out because the bytes of a string_view need not be aligned for a dtMeshHeader.
    std::memcpy(&h, tile.data(), sizeof h);
    if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION) return false;
    const int counts[] = {h.vertCount,       h.polyCount,      h.maxLinkCount, h.detailMeshCount,
                          h.detailVertCount, h.detailTriCount, h.bvNodeCount,  h.offMeshConCount};
    // A negative count would become huge once converted to size_t, and the cap of 1048576 keeps
    // every product below within the int that dtAlign4 takes.
    for (const int count : counts)
        if (count < 0 || count > (1 << 20)) return false;
    // Detour pads each array to a multiple of 4 bytes: 10 bytes take up 12.
    const auto aligned = [](size_t bytes) { return static_cast<size_t>(dtAlign4(static_cast<int>(bytes))); };
    const size_t expected =
        aligned(sizeof(dtMeshHeader)) + aligned(sizeof(float) * 3 * h.vertCount) +
        aligned(sizeof(dtPoly) * h.polyCount) + aligned(sizeof(dtLink) * h.maxLinkCount) +
        aligned(sizeof(dtPolyDetail) * h.detailMeshCount) + aligned(sizeof(float) * 3 * h.detailVertCount) +
        aligned(4 * static_cast<size_t>(h.detailTriCount)) + aligned(sizeof(dtBVNode) * h.bvNodeCount) +
        aligned(sizeof(dtOffMeshConnection) * h.offMeshConCount);
    // Equality refuses trailing bytes as well as missing ones. A tile without polygons is refused
    // too.
    return expected == tile.size() && h.polyCount > 0 && h.offMeshBase <= h.polyCount;
}

}  // namespace

NavMesh::NavMesh() : impl_(std::make_unique<Impl>()) {}
// Defaulted here rather than in the header, because the unique_ptr can delete an Impl only where
// Impl is a complete type.
NavMesh::~NavMesh() = default;

std::unique_ptr<NavMesh> NavMesh::Build(const NavMeshSource& source, const NavMeshBuildSettings& settings,
                                        std::string* error) {
    std::string tile;
    if (!BuildTileData(source, settings, tile, error)) return nullptr;
    return FromTileData(tile, settings, source.floorHeight, error);
}

bool NavMesh::BuildTileData(const NavMeshSource& source, const NavMeshBuildSettings& settings,
                            std::string& tile, std::string* error) {
    // The floor corners are two-dimensional: their y is the world's z, while the world's y comes
    // from floorHeight.
    const float width = source.floorMax.x - source.floorMin.x, depth = source.floorMax.y - source.floorMin.y;
    // Written as a negated test so that a NaN size fails it too; the settings are tested the same
    // way.
    if (!(width > 0 && depth > 0)) {
        Fail(error, "the floor rectangle is empty; give floorMax above floorMin on both axes");
        return false;
    }
    if (!(settings.cellSize > 0 && settings.cellHeight > 0 && settings.agentRadius >= 0 &&
          settings.agentHeight > 0)) {
        Fail(error, "cell sizes and the agent's height must be positive");
        return false;
    }
    const float y = source.floorHeight;
    rcConfig cfg{};
    cfg.cs = settings.cellSize;
    cfg.ch = settings.cellHeight;
    cfg.walkableSlopeAngle = 45;
    // Recast wants these in whole voxels. Height and radius round up and climb rounds down, so
    // rounding never makes the agent smaller or more able than asked: the defaults give 20 cells
    // of height, 3 of climb and 2 of radius.
    cfg.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(settings.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12 / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Counted in cells: at 0.2 m per cell, an isolated region under 64 cells (2.56 square metres)
    // is dropped, and regions under 400 cells (16 square metres) are merged into a neighbour where
    // possible.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    // Detour's own limit per polygon; dtCreateNavMeshData refuses more.
    cfg.maxVertsPerPoly = 6;
    // The floor is flat and needs few height samples; no samples at all (0) crashes this Recast's detail
    // builder.
    cfg.detailSampleDist = 6 * cfg.cs;
    cfg.detailSampleMaxError = 1;
    // The metre of margin below and above keeps the floor's surface inside the voxel grid rather
    // than on its boundary.
    const float bmin[3] = {source.floorMin.x, y - 1, source.floorMin.y};
    const float bmax[3] = {source.floorMax.x, y + settings.agentHeight + 1, source.floorMax.y};
    rcVcopy(cfg.bmin, bmin);
    rcVcopy(cfg.bmax, bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    rcContext ctx(false);
    RecastScratch r;
    // The corners are wound so that both triangles face up. They are handed over as walkable
    // already, so no slope test is run on them.
    const float floorVerts[12] = {bmin[0], y, bmin[2], bmin[0], y, bmax[2],
                                  bmax[0], y, bmax[2], bmax[0], y, bmin[2]};
    const int floorTris[6] = {0, 1, 2, 0, 2, 3};
    const unsigned char floorAreas[2] = {RC_WALKABLE_AREA, RC_WALKABLE_AREA};
    // Each step reads the result of the one before, and the || chain stops at the first that
    // fails.
    if (!rcCreateHeightfield(&ctx, *r.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch) ||
        !rcRasterizeTriangles(&ctx, floorVerts, 4, floorTris, floorAreas, 2, *r.solid, cfg.walkableClimb) ||
        !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *r.solid, *r.compact)) {
        Fail(error, "Recast could not voxelise the floor (out of memory?)");
        return false;
    }
    // Walls and crates cut holes in the floor before the erosion, so the mesh keeps the agent's radius
    // off them as it does off the floor's edges.
    for (const NavObstacle& box : source.obstacles) {
        // Skips boxes that end at or below the floor and those high enough to pass under. With the
        // defaults and a floor at 0 the limit is 2.3 m: a box whose bottom is at 2.5 is ignored,
        // one at 2.0 cuts a hole. A box lower than the climb height still cuts.
        if (box.center.y - box.halfExtents.y >= y + settings.agentMaxClimb + settings.agentHeight ||
            box.center.y + box.halfExtents.y <= y)
            continue;
        const float c = std::cos(box.yaw * kDeg2Rad), s = std::sin(box.yaw * kDeg2Rad);
        float corners[12];
        // The order goes round the rectangle; swapping two entries would give a crossed outline
        // instead of a convex one.
        const float signs[4][2] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
        for (int k = 0; k < 4; ++k) {
            float lx = signs[k][0] * box.halfExtents.x, lz = signs[k][1] * box.halfExtents.z;
            // Yaw turns +z towards +x, as NavAgent::Yaw does: at 90 degrees c is 0 and s is 1, so
            // a local offset of +z lands on +x.
            corners[k * 3 + 0] = box.center.x + lx * c + lz * s;
            corners[k * 3 + 1] = y;
            corners[k * 3 + 2] = box.center.z - lx * s + lz * c;
        }
        // The height range brackets the floor's surface, not the box, since the floor's spans are
        // what must lose their walkable mark.
        rcMarkConvexPolyArea(&ctx, corners, 4, y - 1, y + 1, RC_NULL_AREA, *r.compact);
    }
    // rcBuildRegions reads the distance field, so that is built after the erosion and before the
    // regions. The border size is 0 because the whole floor is one tile.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *r.compact) ||
        !rcBuildDistanceField(&ctx, *r.compact) ||
        !rcBuildRegions(&ctx, *r.compact, 0, cfg.minRegionArea, cfg.mergeRegionArea) ||
        !rcBuildContours(&ctx, *r.compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *r.contours) ||
        !rcBuildPolyMesh(&ctx, *r.contours, cfg.maxVertsPerPoly, *r.polys) ||
        !rcBuildPolyMeshDetail(&ctx, *r.polys, *r.compact, cfg.detailSampleDist, cfg.detailSampleMaxError,
                               *r.detail)) {
        Fail(error, "Recast could not partition the floor into polygons");
        return false;
    }
    // The steps above can succeed and still leave no polygon, so this case needs its own message.
    if (r.polys->npolys == 0) {
        Fail(error, "nothing is walkable: the boxes and the agent's radius cover the whole floor");
        return false;
    }
    // A Detour query filter passes a polygon only if they share a flag bit, so polygons left at 0
    // could not be found or crossed.
    for (int i = 0; i < r.polys->npolys; ++i)
        r.polys->flags[i] = r.polys->areas[i] == RC_WALKABLE_AREA ? 1 : 0;

    dtNavMeshCreateParams params{};
    params.verts = r.polys->verts;
    params.vertCount = r.polys->nverts;
    params.polys = r.polys->polys;
    params.polyAreas = r.polys->areas;
    params.polyFlags = r.polys->flags;
    params.polyCount = r.polys->npolys;
    params.nvp = r.polys->nvp;
    params.detailMeshes = r.detail->meshes;
    params.detailVerts = r.detail->verts;
    params.detailVertsCount = r.detail->nverts;
    params.detailTris = r.detail->tris;
    params.detailTriCount = r.detail->ntris;
    // These three are in metres, unlike the voxel counts in cfg.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentMaxClimb;
    // Polygon vertices are stored as cell offsets from bmin; Detour needs this origin with cs and
    // ch to turn them back into metres.
    rcVcopy(params.bmin, r.polys->bmin);
    rcVcopy(params.bmax, r.polys->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        Fail(error, "Detour refused the polygons (too many vertices for one tile?)");
        return false;
    }
    // Detour links the polygons inside the tile's own bytes once a mesh holds them: these are the
    // bytes before that, which every mesh of this source is made from.
    tile.assign(reinterpret_cast<const char*>(data), static_cast<size_t>(size));
    dtFree(data);
    return true;
}

std::unique_ptr<NavMesh> NavMesh::FromTileData(std::string_view tile, const NavMeshBuildSettings& settings,
                                               float floorHeight, std::string* error) {
    if (!TileDataIsWhole(tile)) {
        Fail(error, "the tile data is not one whole Detour tile of this version");
        return nullptr;
    }
    // Must come from dtAlloc, because DT_TILE_FREE_DATA makes the mesh release the bytes with
    // Detour's own dtFree.
    auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(tile.size()), DT_ALLOC_PERM));
    if (!data) {
        Fail(error, "out of memory for the tile data");
        return nullptr;
    }
    std::memcpy(data, tile.data(), tile.size());
    std::unique_ptr<NavMesh> nav(new NavMesh());
    Impl& m = *nav->impl_;
    m.settings = settings;
    m.floorHeight = floorHeight;
    m.mesh = dtAllocNavMesh();
    m.query = dtAllocNavMeshQuery();
    if (!m.mesh || !m.query ||
        dtStatusFailed(m.mesh->init(data, static_cast<int>(tile.size()), DT_TILE_FREE_DATA))) {
        // The mesh takes over the bytes only when init succeeds, so here they are still ours to
        // free; in the failure below they already belong to the mesh.
        dtFree(data);
        Fail(error, "Detour could not load the mesh");
        return nullptr;
    }
    if (dtStatusFailed(m.query->init(m.mesh, 2048))) {
        Fail(error, "Detour could not make the query's node pool");
        return nullptr;
    }
    m.polygons = m.Tile().header->polyCount;
    // The mesh ends one agent radius short of walls, so two radii still cover a point touching
    // one. The default radius gives 0.8 m; a radius of 0.1 gives the 0.5 m minimum.
    const float reach = std::max(2 * settings.agentRadius, 0.5f);
    m.searchExtents[0] = m.searchExtents[2] = reach;
    m.searchExtents[1] = settings.agentHeight;
    return nav;
}

const NavMeshBuildSettings& NavMesh::Settings() const {
    return impl_->settings;
}

int NavMesh::PolygonCount() const {
    return impl_->polygons;
}

bool NavMesh::SamplePosition(Vec3 position, float maxDistance, Vec3& onMesh) const {
    float p[3], extents[3] = {maxDistance, maxDistance, maxDistance}, on[3];
    Store(position, p);
    dtPolyRef ref = 0;
    impl_->query->findNearestPoly(p, extents, &impl_->filter, &ref, on);
    // The search covers a box, whose corners lie further off than maxDistance: with a limit of 1,
    // a point 0.8 away on both x and z is found but is 1.13 away, so it is refused. onMesh is left
    // alone on failure.
    if (!ref || Distance(impl_->OnFloor(on), position) > maxDistance) return false;
    onMesh = impl_->OnFloor(on);
    return true;
}

NavPathStatus NavMesh::FindPath(Vec3 from, Vec3 to, std::vector<Vec3>& corners) const {
    const Impl& m = *impl_;
    corners.clear();
    float start[3], end[3], startOn[3], endOn[3];
    Store(from, start);
    Store(to, end);
    dtPolyRef startRef = m.Nearest(start, startOn), endRef = m.Nearest(end, endOn);
    if (!startRef || !endRef) return NavPathStatus::Invalid;
    int count = 0;
    dtStatus status =
        m.query->findPath(startRef, endRef, startOn, endOn, &m.filter, m.path, &count, Impl::kMaxPath);
    if (dtStatusFailed(status) || count == 0) return NavPathStatus::Invalid;
    // When the goal cannot be reached, Detour returns the polygons leading to the one nearest to
    // it. A route cut off at kMaxPath polygons also ends elsewhere than endRef and counts as
    // partial.
    const bool partial = m.path[count - 1] != endRef;
    if (partial) {
        float reachable[3];
        // Moves the end into the last polygon reached, so that the straight path finishes inside
        // the polygons it is given.
        m.query->closestPointOnPoly(m.path[count - 1], endOn, reachable, nullptr);
        dtVcopy(endOn, reachable);
    }
    int cornerCount = 0;
    m.query->findStraightPath(startOn, endOn, m.path, count, m.straight, nullptr, nullptr, &cornerCount,
                              Impl::kMaxPath);
    for (int i = 0; i < cornerCount; ++i)
        corners.push_back(m.OnFloor(m.straight + i * 3));
    return partial ? NavPathStatus::Partial : NavPathStatus::Complete;
}

bool NavMesh::Raycast(Vec3 from, Vec3 to, NavRayHit& hit) const {
    const Impl& m = *impl_;
    float start[3], end[3], startOn[3];
    Store(from, start);
    Store(to, end);
    dtPolyRef startRef = m.Nearest(start, startOn);
    // A start off the mesh counts as blocked at once: the hit is `from` itself, at distance 0.
    if (!startRef) {
        hit = {from, 0};
        return true;
    }
    float t = 0, normal[3];
    int visited = 0;
    // The end is passed without snapping it to the mesh, so a target beyond the edge gives a hit
    // at that edge.
    m.query->raycast(startRef, startOn, end, &m.filter, &t, normal, m.path, &visited, Impl::kMaxPath);
    if (t > 1) return false;  // FLT_MAX: nothing in the way
    Vec3 s = m.OnFloor(startOn);
    // t is the fraction of the way from the snapped start to `to`: over 10 m, a t of 0.3 stops 3 m
    // along. The distance is thus measured from the snapped start, not from `from`.
    hit.position = s + (to - s) * t;
    hit.distance = Distance(s, hit.position);
    return true;
}

}  // namespace engine
