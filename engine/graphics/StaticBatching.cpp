#include "engine/graphics/StaticBatching.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/base/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/GraphicsSystem.h"
#include "engine/graphics/MeshBuilder.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"

namespace engine {
namespace {

struct Batch {
    std::shared_ptr<Material> material;
    std::string name;
    MeshBuilder mesh;
};

bool Mergeable(const MeshRenderer& r) {
    if (!r.IsActiveAndEnabled() || !r.material || r.material->transparent || r.silhouette.a > 0) return false;
    const MeshFilter* filter = r.filter();
    return filter && filter->mesh && filter->mesh->IsDrawable() && !filter->mesh->isDynamic();
}

/// The cell a triangle's centre lies in; a triangle wider than a cell (a floor's one big face) goes to
/// none, where its material's large faces are kept together rather than one to a draw.
std::pair<int, int> CellOf(Vec3 a, Vec3 b, Vec3 c, float cellSize) {
    const float wide = std::max({a.x, b.x, c.x}) - std::min({a.x, b.x, c.x});
    const float deep = std::max({a.z, b.z, c.z}) - std::min({a.z, b.z, c.z});
    if (wide > cellSize || deep > cellSize) return {std::numeric_limits<int>::min(), 0};
    const Vec3 centre = (a + b + c) / 3.0f;
    return {static_cast<int>(std::floor(centre.x / cellSize)),
            static_cast<int>(std::floor(centre.z / cellSize))};
}

/// Every corner's normal points straight down (the root's y): a face under a piece, which a camera
/// above the level never sees, though its vertices would still cost every frame.
bool FacesTheFloor(Vec3 a, Vec3 b, Vec3 c) {
    constexpr float kDown = -0.99f;
    return a.Normalized().y < kDown && b.Normalized().y < kDown && c.Normalized().y < kDown;
}

}  // namespace

int StaticBatching::Combine(GameObject& root, float cellSize) {
    ENGINE_ASSERT(cellSize > 0, "a static batch cell needs a size");
    const Mat4 toRoot = GraphicsSystem::WorldMatrix(root.transform()).Inverse();
    std::vector<Batch> batches;
    std::map<std::tuple<const Material*, std::pair<int, int>>, size_t> byKey;
    // Per vertex of the piece at hand: the batch it was last copied into and its index there. A vertex
    // shared by triangles of two cells is copied into each.
    constexpr size_t kNone = std::numeric_limits<size_t>::max();
    std::vector<std::pair<size_t, uint32_t>> copied;
    std::vector<Vec3> positions, normals;

    for (MeshRenderer* renderer : root.GetComponentsInChildren<MeshRenderer>()) {
        if (!Mergeable(*renderer)) continue;
        const Mesh& mesh = *renderer->filter()->mesh;
        const Mat4 place = toRoot * GraphicsSystem::WorldMatrix(renderer->transform());
        positions.clear();
        for (const Vec3& v : mesh.vertices())
            positions.push_back(place.TransformPoint(v));
        copied.assign(positions.size(), {kNone, 0});
        const std::vector<uint32_t>& triangles = mesh.triangles();
        normals.clear();
        for (const Vec3& n : mesh.normals())
            normals.push_back(place.TransformDirection(n));
        for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
            if (FacesTheFloor(normals[triangles[t]], normals[triangles[t + 1]], normals[triangles[t + 2]]))
                continue;
            const Vec3 a = positions[triangles[t]], b = positions[triangles[t + 1]],
                       c = positions[triangles[t + 2]];
            const auto key = std::make_tuple(renderer->material.get(), CellOf(a, b, c, cellSize));
            auto [at, added] = byKey.try_emplace(key, batches.size());
            if (added) batches.push_back({renderer->material, renderer->gameObject().GetName(), {}});
            const size_t batch = at->second;
            MeshBuilder& merged = batches[batch].mesh;
            for (size_t k = 0; k < 3; ++k) {
                const uint32_t v = triangles[t + k];
                if (copied[v].first != batch)
                    // Normals turned as the renderer turns an object's and left unnormalised as it leaves
                    // them: the light then falls on a merged face exactly as on the piece it came from.
                    copied[v] = {batch, merged.Add(positions[v], normals[v], mesh.colors()[v])};
                merged.indices.push_back(copied[v].second);
            }
        }
        Component::Destroy(renderer->gameObject().GetComponent<MeshFilter>());
        Component::Destroy(renderer);
    }

    for (Batch& batch : batches) {
        GameObject* object = GameObject::Create(batch.name + " (merged)");
        object->transform().SetParent(&root.transform(), false);
        object->AddComponent<MeshFilter>()->mesh = batch.mesh.Finish();
        object->AddComponent<MeshRenderer>()->material = std::move(batch.material);
    }
    return static_cast<int>(batches.size());
}

}  // namespace engine
