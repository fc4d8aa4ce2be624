/*
 * Moves a character by a round trip through the physics world: Move pushes the object's pose, lets
 * the world resolve the motion, pulls the resulting pose back and then records grounding and
 * velocity.
 */
#include "engine/physics/components/CharacterController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/components/PhysicsSystem.h"

namespace engine {

void CharacterController::SetRadius(float radius) {
    radius_ = radius;
    Reshape();
}

void CharacterController::SetHeight(float height) {
    height_ = height;
    Reshape();
}

CollisionFlags CharacterController::Move(Vec3 motion) {
    PhysicsSystem* system = PhysicsSystem::Current();
    if (!system || !id()) {
        PhysicsSystem::WarnMissing(gameObject().GetName());
        return CollisionNone;
    }
    system->PushPose(*this);  // a teleport by game code since the last move starts from there
    CharacterMove move = system->world().MoveCharacter(id(), motion);
    system->PullPose(*this);
    grounded_ = move.grounded;
    const float dt = Time::deltaTime();
    // Uses the motion the world returned, not the one asked for: 0.1 m in 0.02 s is 5 m/s. A zero
    // time step gives zero velocity.
    velocity_ = dt > 0 ? move.motion / dt : Vec3{};
    return static_cast<CollisionFlags>((move.hitSides ? CollisionSides : 0) |
                                       (move.grounded ? CollisionBelow : 0));
}

}  // namespace engine
