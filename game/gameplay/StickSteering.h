// How the stick steers an avatar, shared by both avatar controllers: the stick's wish is taken relative
// to the camera, and the avatar turns towards it in proportion to the angle between them.
#pragma once

#include "engine/base/Math.h"
#include "engine/core/Transform.h"
#include "engine/ui/VirtualJoystick.h"

namespace game {

class StickSteering {
public:
    /// v times the camera's forward (flattened, unit) plus h times its right; at most 1 long. Without a
    /// camera, forward is +z and right +x.
    static engine::Vec3 Wish(const engine::VirtualJoystick* stick);
    /// Turns the avatar about the vertical axis by atan2(l.x, l.z) * rotationSpeed * dt degrees, l being
    /// the wish in the avatar's frame (the angle in radians, taken as a plain number).
    static void Turn(engine::Transform& avatar, engine::Vec3 wish, float rotationSpeed, float dt);
};

}  // namespace game
