/*
 * Each update turns keys or a drag into a stick vector, then tries the step against the obstacles
 * before writing position and heading. The stick and press point stay stored, so the interface can
 * draw the joystick from the same values.
 */
#include "app/render_cones/PlayerMover.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"

namespace cones {

using engine::Input;
using engine::Vec2;
using engine::Vec3;

// Grows each box by the radius and ignores height: a box 1 m wide blocks centres closer than 0.8 m
// on both axes, while exactly 0.8 m is free.
bool PlayerMover::Blocked(Vec3 at) const {
    if (!obstacles) return false;
    for (const Box& b : *obstacles)
        if (std::abs(at.x - b.centre.x) < b.size.x / 2 + radius &&
            std::abs(at.z - b.centre.z) < b.size.z / 2 + radius)
            return true;
    return false;
}

void PlayerMover::Update() {
    if (Input::GetKeyUp(engine::Key::Escape)) engine::Application::Quit();
    // A finger's stick reaches full speed 120 pixels from where it pressed.
    constexpr float kStickReach = 120;
    if (Input::GetMouseButtonDown(0)) pressPoint_ = Input::mousePosition();
    stick_ = {Input::GetAxisRaw(engine::Axis::Horizontal), Input::GetAxisRaw(engine::Axis::Vertical)};
    if (Input::GetMouseButton(0)) {
        const Vec2 drag = (Input::mousePosition() - pressPoint_) * (1.0f / kStickReach);
        // A 60 pixel drag gives half speed; 240 pixels is cut back to length 1, keeping its
        // direction.
        stick_ = drag.Length() > 1 ? drag * (1.0f / drag.Length()) : drag;
    }
    // Returning here also keeps the last heading when the stick is let go.
    if (stick_.Length() < 0.05f) return;
    const Vec2 dir = stick_.Length() > 1 ? stick_ * (1.0f / stick_.Length()) : stick_;
    const float step = speed * engine::Time::deltaTime();
    Vec3 at = transform().GetPosition();
    // Each axis on its own, so a diagonal run along a wall slides instead of sticking.
    if (Vec3 x = at + Vec3{dir.x * step, 0, 0}; !Blocked(x)) at = x;
    // Starts from the position the x step left, so the two steps together cannot end inside a box
    // corner.
    if (Vec3 z = at + Vec3{0, 0, dir.y * step}; !Blocked(z)) at = z;
    transform().SetPosition(at);
    transform().SetRotation(engine::Quat::Euler({0, std::atan2(dir.x, dir.y) * engine::kRad2Deg, 0}));
}

}  // namespace cones
