// A plain avatar controller with a stick of its own and no session, skills or health: it moves exactly
// like the player's avatar but at its own ground speed, and runs its "run" animation while it moves.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/components/CharacterController.h"
#include "engine/ui/VirtualJoystick.h"
#include "game/core/NSDK_Singleton.h"

namespace game {

/// The controller set up last is the one `Instance()` names.
class BasicPlayerController : public NSDK_Singleton<BasicPlayerController> {
public:
    float Speed = 5;  ///< metres per second at full deflection
    float RotationSpeed = 240;
    float Gravity = 20;
    engine::Ref<engine::VirtualJoystick> joystick;
    engine::Ref<engine::CharacterController> characterController;
    engine::Ref<engine::Animator> animator;

protected:
    void FixedUpdate() override;

private:
    engine::Vec3 moveDir_;
};

}  // namespace game
