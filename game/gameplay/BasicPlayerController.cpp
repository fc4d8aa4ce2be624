/*
 * Turns and moves an avatar once per physics step: the stick gives a wish vector, the body turns
 * by it, and the move follows the new facing.
 */
#include "game/gameplay/BasicPlayerController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/gameplay/StickSteering.h"

namespace game {

void BasicPlayerController::FixedUpdate() {
    const float dt = engine::Time::fixedDeltaTime();
    const engine::Vec3 wish = StickSteering::Wish(joystick.Get());
    StickSteering::Turn(transform(), wish, RotationSpeed, dt);
    engine::CharacterController* body = characterController.Get();
    // In the air moveDir_ is kept, so gravity adds up until landing.
    if (!body || body->isGrounded()) {
        moveDir_ = transform().Forward() * (wish.Length() * Speed);
        if (animator) animator->SetBool("run", wish.Length() > 0);
    }
    moveDir_.y -= Gravity * dt;
    if (body)
        body->Move(moveDir_ * dt);
    else
        transform().SetPosition(transform().GetPosition() + moveDir_ * dt);
}

}  // namespace game
