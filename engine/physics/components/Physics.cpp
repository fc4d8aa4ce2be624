/*
 * Answers game code's ray queries by passing them to the world of the current PhysicsSystem and
 * turning the world's hits into component hits. A world hit carries a void pointer that
 * PhysicsSystem::Add set to the Collider, so casting it back yields the component. With no system
 * running, the queries answer as if the level were empty.
 */
#include "engine/physics/components/Physics.h"

#include <algorithm>

#include "engine/physics/components/Collider.h"
#include "engine/physics/components/PhysicsSystem.h"

namespace engine {

Transform* RaycastHit::transform() const {
    return collider ? &collider->transform() : nullptr;
}

bool Physics::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, uint32_t layerMask) {
    PhysicsSystem* system = PhysicsSystem::Current();
    RayHit h;
    if (!system || !system->world().Raycast(origin, direction, maxDistance, layerMask, h)) return false;
    // Written on a hit alone; after a miss the caller's hit keeps its earlier contents.
    hit = {static_cast<Collider*>(h.userData), h.point, h.distance};
    return true;
}

bool Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask);
}

void Physics::RaycastAll(Vec3 origin, Vec3 direction, std::vector<RaycastHit>& hits, float maxDistance,
                         uint32_t layerMask) {
    hits.clear();
    PhysicsSystem* system = PhysicsSystem::Current();
    if (!system) return;
    system->world().RaycastAll(origin, direction, maxDistance, layerMask, system->rayHits_);
    for (const RayHit& h : system->rayHits_)
        hits.push_back({static_cast<Collider*>(h.userData), h.point, h.distance});
}

void Physics::RaycastFan(Vec3 origin, std::span<const Vec3> directions, float maxDistance, uint32_t layerMask,
                         std::span<float> distances) {
    PhysicsSystem* system = PhysicsSystem::Current();
    if (!system) {
        // Fills one entry per direction, so distances must be at least as long as directions: 3
        // directions with a maxDistance of 10 give 10, 10, 10.
        std::fill(distances.begin(), distances.begin() + static_cast<long>(directions.size()), maxDistance);
        return;
    }
    system->world().RaycastFan(origin, directions, maxDistance, layerMask, distances);
}

bool Physics::FacingSides(Vec3 origin, float radius, Vec3 from, Vec3 to, uint32_t layerMask,
                          std::vector<OutlineSegment>& sides) {
    PhysicsSystem* system = PhysicsSystem::Current();
    if (!system) {
        // An empty list with true means nothing is in the way; false would tell the caller that
        // outlines cannot be used here.
        sides.clear();
        return true;
    }
    return system->world().FacingSides(origin, radius, from, to, layerMask, sides);
}

}  // namespace engine
