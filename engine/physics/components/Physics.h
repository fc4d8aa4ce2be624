// Ray casts for game code, against the running PhysicsSystem's world as of its last step.
#pragma once

#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "engine/base/Math.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

class Collider;
class Transform;

struct RaycastHit {
    /// The collider hit; a child collider of an object counts as a hit on that object's child.
    Collider* collider = nullptr;
    Vec3 point;
    /// From the ray's origin, metres.
    float distance = 0;
    Transform* transform() const;
};

class Physics {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    /// The nearest collider on a layer of `layerMask` that the ray enters within maxDistance, at a height
    /// inside its vertical extent; a collider holding the origin is not seen. False without a system.
    static bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                        uint32_t layerMask = kAllLayers);
    static bool Raycast(Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
                        uint32_t layerMask = kAllLayers);
    /// Every such collider, nearest first (hits is cleared first).
    static void RaycastAll(Vec3 origin, Vec3 direction, std::vector<RaycastHit>& hits,
                           float maxDistance = kInfinity, uint32_t layerMask = kAllLayers);
    /// A fan of rays from one origin in angular order (a vision cone's), at the cost of far fewer tests
    /// than a Raycast each: distances[k] is the hit distance along directions[k], or maxDistance where
    /// nothing is hit (every entry maxDistance without a system).
    static void RaycastFan(Vec3 origin, std::span<const Vec3> directions, float maxDistance,
                           uint32_t layerMask, std::span<float> distances);
    /// PhysicsWorld::FacingSides on the running system's world (no sides, and true, without a system).
    static bool FacingSides(Vec3 origin, float radius, Vec3 from, Vec3 to, uint32_t layerMask,
                            std::vector<OutlineSegment>& sides);
};

}  // namespace engine
