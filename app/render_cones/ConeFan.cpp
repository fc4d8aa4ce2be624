/*
 * Draws a cone on the floor by casting a fan of rays against boxes and writing where each ends
 * into a mesh. Awake makes the mesh and gives it to the node's filter; Update first turns the
 * node, then calls Refresh, so the rays use this frame's rotation. Refresh works out directions
 * and triangles once and afterwards rewrites only the vertices. A later change of angle or
 * precision therefore has no effect, while range and obstacles are read every frame.
 */
#include "app/render_cones/ConeFan.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/graphics/MeshFilter.h"

namespace cones {

using engine::Vec2;
using engine::Vec3;

float CastOnFloor(Vec2 origin, Vec2 direction, float range, const std::vector<Box>& boxes) {
    float nearest = range;
    for (const Box& b : boxes) {
        const float lo[2] = {b.centre.x - b.size.x / 2, b.centre.z - b.size.z / 2};
        const float hi[2] = {b.centre.x + b.size.x / 2, b.centre.z + b.size.z / 2};
        const float o[2] = {origin.x, origin.y}, d[2] = {direction.x, direction.y};
        // The interval starts at 0, so an origin inside a box gives distance 0, and ends at the
        // nearest hit so far, so farther boxes miss. From x = 0 along +x, a box from 2 to 4 gives
        // enter = 2.
        float enter = 0, exit = nearest;
        bool miss = false;
        for (int axis = 0; axis < 2 && !miss; ++axis) {
            // A ray parallel to this axis would divide by almost zero; it can hit only if it
            // already lies between the two sides.
            if (std::abs(d[axis]) < 1e-8f) {
                miss = o[axis] < lo[axis] || o[axis] > hi[axis];
                continue;
            }
            float t0 = (lo[axis] - o[axis]) / d[axis], t1 = (hi[axis] - o[axis]) / d[axis];
            if (t0 > t1) std::swap(t0, t1);
            enter = std::max(enter, t0);
            exit = std::min(exit, t1);
            miss = enter > exit;
        }
        if (!miss) nearest = enter;
    }
    return nearest;
}

void ConeFan::Awake() {
    mesh = std::make_shared<engine::Mesh>();
    mesh->MarkDynamic();
    if (auto* filter = GetComponent<engine::MeshFilter>()) filter->mesh = mesh;
}

void ConeFan::Refresh() {
    if (directions_.empty()) {
        // Half the angle rounded to whole degrees (halves to even), stepped by angle / precision.
        const float c = std::nearbyint(angle / 2);
        // The lower bound keeps the step above zero, so the loop below ends.
        const float s =
            std::clamp(angle / static_cast<float>(std::max(precision, 1)), 0.01f, std::max(c, 0.01f));
        for (float d = -c; d <= c; d += s) {
            // Adding 90 degrees makes d = 0 point along +z.
            const float a = (d + 90) * engine::kDeg2Rad;
            directions_.push_back({std::cos(a), 0, std::sin(a)});
        }
        std::vector<uint32_t> triangles;
        for (uint32_t k = 2; k <= directions_.size(); ++k)
            triangles.insert(triangles.end(), {0, k, k - 1});
        vertices_.assign(directions_.size() + 1, Vec3{});
        mesh->SetVertices(vertices_);
        mesh->SetTriangles(std::move(triangles));
    }
    const Vec3 apex = transform().GetPosition();
    const engine::Quat rotation = transform().GetRotation();
    static const std::vector<Box> kNone;
    const std::vector<Box>& boxes = obstacles ? *obstacles : kNone;
    vertices_[0] = {};
    for (size_t k = 0; k < directions_.size(); ++k) {
        // Boxes are in world space, vertices in the node's own, so the ray is cast turned but
        // stored unturned.
        const Vec3 world = rotation.Rotate(directions_[k]);
        const Vec2 flat = Vec2{world.x, world.z} * (1.0f / std::max(Vec2{world.x, world.z}.Length(), 1e-6f));
        vertices_[k + 1] = directions_[k] * CastOnFloor({apex.x, apex.z}, flat, range, boxes);
    }
    mesh->SetVertices(vertices_);
}

void ConeFan::Update() {
    if (sweep > 0) {
        // A sweep of 40 swings 20 degrees to either side.
        const double phase = engine::Time::time() / std::max(sweepSeconds, 0.1f) * 2 * engine::kPi;
        transform().SetLocalRotation(
            engine::Quat::Euler({0, sweep / 2 * static_cast<float>(std::sin(phase)), 0}));
    }
    Refresh();
}

}  // namespace cones
