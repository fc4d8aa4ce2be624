// The physics of one level on the floor plane: world x/z is the plane of the bodies, world y their
// height. Box2D moves the bodies and finds contacts and trigger overlaps; ray casts and character moves
// go through a grid of our own (ShapeGrid), which is rebuilt from the static colliders when one of them
// changes and re-binned with the moving ones after each step.
//
// Main thread only. Handles (ColliderId) go stale when their collider is destroyed; every call on a stale
// handle does nothing and returns an empty value.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/base/Math.h"
#include "engine/physics/ColliderDef.h"
#include "engine/physics/PhysicsSettings.h"

namespace engine {

struct RayHit {
    ColliderId collider;
    /// The collider's ColliderDef::userData.
    void* userData = nullptr;
    /// Where the ray enters the collider.
    Vec3 point;
    /// From the ray's origin to point, metres.
    float distance = 0;
};

/// A straight piece of a collider's outline in the floor plane, from (ax, az) to (bx, bz), world x/z.
struct OutlineSegment {
    float ax = 0, az = 0, bx = 0, bz = 0;
};

enum class TriggerPhase : uint8_t { Enter, Exit };

/// One trigger contact starting or ending. `a` is a trigger; `b` is the other collider (a trigger too,
/// or a solid one). The user data are copied when the event is made, so they stay readable after the
/// collider is destroyed (the handle then is stale).
struct TriggerEvent {
    TriggerPhase phase = TriggerPhase::Enter;
    ColliderId a, b;
    void* userA = nullptr;
    void* userB = nullptr;
};

/// What one character move did.
struct CharacterMove {
    /// The displacement actually made, after sliding and the floor.
    Vec3 motion;
    /// The character stands on the floor after a move that was not upwards.
    bool grounded = false;
    /// A wall or body stopped part of the move.
    bool hitSides = false;
};

class PhysicsWorld {
public:
    explicit PhysicsWorld(const PhysicsSettings& settings = {});
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    const PhysicsSettings& Settings() const;

    ColliderId CreateCollider(const ColliderDef& def);
    /// Removes the collider; every trigger contact it had ends with an Exit event.
    void DestroyCollider(ColliderId id);
    bool IsValid(ColliderId id) const;

    /// A disabled collider takes part in nothing; its trigger contacts end with Exit events.
    void SetEnabled(ColliderId id, bool enabled);
    bool IsEnabled(ColliderId id) const;
    void SetLayer(ColliderId id, int layer);
    int GetLayer(ColliderId id) const;
    /// Replaces the shape (a trigger sphere growing with the weapon's range, for example).
    void SetShape(ColliderId id, const ShapeDef& shape);
    void* GetUserData(ColliderId id) const;

    /// Puts the body there at once, without sweeping (a teleport).
    void SetPose(ColliderId id, Vec3 position, float yawDegrees);
    Vec3 GetPosition(ColliderId id) const;
    float GetYaw(ColliderId id) const;

    /// Moves a kinematic or dynamic body to `position` during the next step, pushing dynamic bodies on
    /// the way (a dynamic one is itself stopped by what it meets). Its velocity is unchanged afterwards.
    void MovePosition(ColliderId id, Vec3 position);
    /// Adds to a dynamic body's velocity, metres per second, whatever its mass (a bullet's launch).
    void AddVelocityChange(ColliderId id, Vec3 deltaVelocity);
    void SetVelocity(ColliderId id, Vec3 velocity);
    Vec3 GetVelocity(ColliderId id) const;

    /// Moves a character (a kinematic sphere or capsule) by `delta` at once: along the plane it slides
    /// along the solid colliders its layer collides with, never through them or their corners; downwards
    /// it stops on the floor. Gravity is the caller's: add it to delta.y every step.
    CharacterMove MoveCharacter(ColliderId id, Vec3 delta);

    /// Advances the bodies by dt seconds (the fixed step, usually 0.02) and finds the trigger contacts
    /// that started or ended.
    void Step(float dt);
    /// Moves the trigger events since the last call into `out` (cleared first), in the order they
    /// happened. Swap-style: keep one vector and no step allocates.
    void TakeTriggerEvents(std::vector<TriggerEvent>& out);

    /// The nearest collider on a layer of `layerMask` that the ray enters within maxDistance, at a height
    /// inside the collider's vertical extent. A ray starting inside a collider does not see it.
    bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask, RayHit& hit);
    /// Every such collider, nearest first (hits is cleared first).
    void RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask,
                    std::vector<RayHit>& hits);
    /// A fan of rays from one origin, in angular order (a vision cone's): distances[k] is the distance
    /// Raycast finds along directions[k], or maxDistance where it finds nothing. Much cheaper than a
    /// Raycast per ray; `distances` holds one entry per direction.
    void RaycastFan(Vec3 origin, std::span<const Vec3> directions, float maxDistance, uint32_t layerMask,
                    std::span<float> distances);

    /// The sides of the static boxes on a layer of `layerMask` that face `origin` at its height and meet
    /// the sector of `radius` about it that turns from direction `from` to `to` the short way (less than
    /// half a turn; a vision cone's opening): what a horizontal ray from there within the sector can meet
    /// first. `sides` is cleared first and keeps its storage, so a steady caller allocates nothing. False
    /// (sides unusable) where outlines cannot stand for what such rays meet: a round or a moving collider
    /// in reach, or `origin` on an outline, where rays graze it or enter at once. A box holding `origin` is
    /// left out, as the ray casts leave it.
    bool FacingSides(Vec3 origin, float radius, Vec3 from, Vec3 to, uint32_t layerMask,
                     std::vector<OutlineSegment>& sides);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
