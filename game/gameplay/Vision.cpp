#include "game/gameplay/Vision.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/physics/components/Physics.h"

namespace game {

using engine::Vec3;

namespace {

/// A local direction of the fan turned into the world. The fan lies in the node's x/z plane, so a ray
/// turns as a sum of the two turned axes: a fraction of a rotation's cost for each of the rays.
Vec3 Turned(Vec3 local, Vec3 across, Vec3 ahead) {
    return across * local.x + ahead * local.z;
}

}  // namespace

std::vector<float> Vision::RayAngles(float angle, int precision) {
    if (angle > 0 && angle <= 1) {
        engine::Log::Warning(
            "Vision: a cone angle of " + std::to_string(angle) +
            " degrees has no fan of rays (it must be 0 or above 1); it is read as 0, one ray.");
        angle = 0;
    }
    const float c = std::nearbyint(angle / 2);  // halves to even
    // A precision below 1 counts as 1, which avoids dividing by zero. Angle 5 with precision 2
    // gives c = 2 and a step of 2.5 cut to 2, so the rays lie at -2, 0 and 2.
    float s = angle / static_cast<float>(std::max(precision, 1));
    if (s < 0.01f)
        s = 0.01f;
    else if (s > c)
        s = c;
    std::vector<float> angles;
    for (float d = -c; d <= c; d += s)
        angles.push_back(d);
    return angles;
}

Vec3 Vision::RayDirection(float d) {
    // The quarter turn puts d = 0 on +z, and d = -90 on +x.
    const float a = (d + 90) * engine::kDeg2Rad;
    return {std::cos(a), 0, std::sin(a)};
}

void Vision::Awake() {
    mesh = std::make_shared<engine::Mesh>();
    mesh->MarkDynamic();
    if (auto* filter = GetComponent<engine::MeshFilter>()) filter->mesh = mesh;
}

void Vision::Start() {
    Build();
}

void Vision::Build() {
    const std::vector<float> angles = RayAngles(vision_angle, precision);
    directions_.clear();
    for (float d : angles)
        directions_.push_back(RayDirection(d));
    firstAngle_ = angles.front();
    lastAngle_ = angles.back();
    sweeps_ = angles.size() > 1 && lastAngle_ - firstAngle_ <= ConeOutline::kWidestAngle;
    vertices_.assign(directions_.size() + 1, Vec3{});
    worldDirections_.assign(directions_.size(), Vec3{});
    distances_.assign(directions_.size(), vision_range);
    for (size_t k = 0; k < directions_.size(); ++k)
        vertices_[k + 1] = directions_[k] * vision_range;
    // The whole fan first: the mesh's storage then holds a fan of every ray, more than an outline of a
    // cone among walls mostly needs, so the outlines that follow allocate nothing.
    mesh->SetFan(vertices_, {Vec3{}, vision_range});
}

void Vision::Refresh() {
    if (directions_.empty()) return;
    timer += engine::Time::deltaTime();
    if (!(timer > refresh_rate)) return;
    timer = 0;
    if (!Current()) Recompute();
}

const ConeOutline* Vision::Outline() {
    if (!sweeps_ || directions_.empty()) return nullptr;
    if (!Current()) {
        Recompute();
        timer = 0;
    }
    return swept_ ? &outline_ : nullptr;
}

bool Vision::Current() const {
    return computedFrame_ == engine::Time::frameCount() && computedApex_ == transform().GetPosition() &&
           computedRotation_ == transform().GetRotation();
}

void Vision::Recompute() {
    const Vec3 apex = transform().GetPosition();
    const engine::Quat rotation = transform().GetRotation();
    const Vec3 across = rotation.Rotate({1, 0, 0}), ahead = rotation.Rotate({0, 0, 1});
    swept_ = sweeps_ &&
             engine::Physics::FacingSides(apex, vision_range, Turned(directions_.front(), across, ahead),
                                          Turned(directions_.back(), across, ahead), obstacle_mask, sides_);
    // Nothing reaches past the range, so the sphere about the apex holds every vertex the cone can have.
    const engine::Mesh::BoundingSphere bounds{Vec3{}, vision_range};
    if (swept_) {
        outline_.Sweep({apex, across, ahead, firstAngle_, lastAngle_, vision_range}, sides_);
        mesh->SetFan(outline_.Vertices(), bounds);
    } else {
        CastRays(apex, across, ahead);
        mesh->SetFan(vertices_, bounds);
    }
    computedFrame_ = engine::Time::frameCount();
    computedApex_ = apex;
    computedRotation_ = rotation;
}

void Vision::CastRays(Vec3 apex, Vec3 across, Vec3 ahead) {
    for (size_t k = 0; k < directions_.size(); ++k)
        worldDirections_[k] = Turned(directions_[k], across, ahead);
    engine::Physics::RaycastFan(apex, worldDirections_, vision_range, obstacle_mask, distances_);
    vertices_[0] = {};
    for (size_t k = 0; k < directions_.size(); ++k)
        vertices_[k + 1] = directions_[k] * distances_[k];
}

}  // namespace game
