// What a collider is made of: one shape on one body. Fill a ColliderDef (sensible defaults) and hand it
// to PhysicsWorld::CreateCollider.
#pragma once

#include <cstdint>

#include "engine/base/Math.h"

namespace engine {

/// Static colliders never move (walls, crates); kinematic ones move only when told to (MovePosition,
/// SetPose, a character's Move) and push dynamic ones; dynamic ones are moved by velocity and contacts.
enum class BodyType : uint8_t { Static, Kinematic, Dynamic };

/// Spheres and capsules are circles in the floor plane; they differ only in their vertical extent.
enum class ShapeType : uint8_t { Box, Sphere, Capsule };

/// A shape relative to its body: in the plane (world x/z) and as a vertical extent above the body's y.
struct ShapeDef {
    ShapeType type = ShapeType::Box;
    /// Centre relative to the body, turned with the body's yaw; y is the middle of the vertical extent.
    Vec3 center;
    /// Box: half size on each axis, metres.
    Vec3 halfExtents{0.5f, 0.5f, 0.5f};
    /// Box: turn about the vertical axis relative to the body, degrees.
    float yaw = 0;
    /// Sphere and capsule: radius in the plane, metres.
    float radius = 0.5f;
    /// Capsule: full height from bottom to top (at least 2 × radius), metres.
    float height = 2;

    static ShapeDef Box(Vec3 center, Vec3 halfExtents, float yaw = 0) {
        return {ShapeType::Box, center, halfExtents, yaw, 0, 0};
    }
    static ShapeDef Sphere(Vec3 center, float radius) {
        return {ShapeType::Sphere, center, {}, 0, radius, 2 * radius};
    }
    static ShapeDef Capsule(Vec3 center, float radius, float height) {
        return {ShapeType::Capsule, center, {}, 0, radius, height};
    }

    /// Bottom and top of the shape relative to the body's y.
    float YMin() const { return center.y - HalfHeight(); }
    float YMax() const { return center.y + HalfHeight(); }
    float HalfHeight() const {
        switch (type) {
            case ShapeType::Box:
                return halfExtents.y;
            case ShapeType::Sphere:
                return radius;
            case ShapeType::Capsule:
                return std::max(height * 0.5f, radius);
        }
        return 0;
    }
};

struct ColliderDef {
    BodyType bodyType = BodyType::Static;
    ShapeDef shape;
    /// Body pose: world position and turn about the vertical axis, degrees (+z turns towards +x).
    Vec3 position;
    float yaw = 0;
    /// A trigger reports overlaps (enter and leave) and pushes nothing.
    bool isTrigger = false;
    /// 0..31; see LayerMatrix.
    int layer = 0;
    bool enabled = true;
    /// A dynamic body keeps its yaw under contacts (characters on the floor do not spin).
    bool fixedRotation = true;
    /// Colliders of one group (not 0) never touch each other: the parts of one character, say.
    uint32_t group = 0;
    /// Handed back in ray hits and trigger events; the world never reads it.
    void* userData = nullptr;
};

/// Handle of a collider: a slot index and its generation. Zero generation is the empty handle; a handle
/// goes stale when its collider is destroyed, and the slot's next collider gets a new generation.
struct ColliderId {
    uint32_t index = 0;
    uint32_t generation = 0;
    explicit operator bool() const { return generation != 0; }
    bool operator==(const ColliderId&) const = default;
};

}  // namespace engine
