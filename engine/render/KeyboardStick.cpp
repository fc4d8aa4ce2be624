/*
 * Counts held keys as events arrive, then once per Update turns them into at most one change of a
 * simulated pointer: a press with its first drag, a further drag, or a release. The press point
 * and the last pull are remembered between calls, so moves and the release continue from where the
 * press began.
 */
#include "engine/render/KeyboardStick.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

namespace engine {
namespace {

/// 0 right, 1 left, 2 up, 3 down; -1 for a key that steers nothing.
int DirectionOf(Key key) {
    switch (key) {
        case Key::D:
        case Key::RightArrow:
            return 0;
        case Key::A:
        case Key::LeftArrow:
            return 1;
        case Key::W:
        case Key::UpArrow:
            return 2;
        case Key::S:
        case Key::DownArrow:
            return 3;
        default:
            return -1;
    }
}

bool IsPartOf(const GameObject* hit, const GameObject& root) {
    // Climbs from the hit object to its ancestors, so a hit on a child of the stick counts too; no
    // hit gives false.
    for (const Transform* t = hit ? &hit->transform() : nullptr; t; t = t->GetParent())
        if (&t->gameObject() == &root) return true;
    return false;
}

}  // namespace

void KeyboardStick::OnKey(Key key, bool down) {
    const int d = DirectionOf(key);
    if (d < 0) return;
    // Two keys of one direction (D and the right arrow) may be held together.
    held_[static_cast<size_t>(d)] = std::max(0, held_[static_cast<size_t>(d)] + (down ? 1 : -1));
}

void KeyboardStick::Update() {
    EventSystem* pointers = EventSystem::Current();
    if (!pointers) return;
    // Opposite keys cancel out: left and right held together count as no direction and release the
    // stick.
    Vec2 direction{static_cast<float>((held_[0] > 0) - (held_[1] > 0)),
                   static_cast<float>((held_[2] > 0) - (held_[3] > 0))};
    // Keeps diagonals at full deflection and no more: (1, 1) becomes about (0.71, 0.71).
    if (direction.Length() > 0) direction = direction * (1.0f / direction.Length());

    if (!stick_ || !stick_->IsActiveAndEnabled()) stick_ = FindObjectOfType<VirtualJoystick>();
    VirtualJoystick* stick = stick_.Get();
    const Canvas* canvas = stick ? stick->gameObject().GetComponentInParent<Canvas>() : nullptr;
    // Also lets go when the stick or its canvas has gone, so the pointer is not left down.
    if (pressed_ && (direction.Length() == 0 || !stick || !canvas)) {
        pointers->QueuePointerUp(base_ + direction_, kPointerId);
        pressed_ = false;
        return;
    }
    if (direction.Length() == 0 || !stick || !canvas) return;
    const Vec2 reach = direction * (stick->Reach() * canvas->ScaleFactor());
    if (!pressed_) {
        const Vec2 screen = Screen::size();
        const Vec2 at{screen.x * kPressAt.x, screen.y * kPressAt.y};
        // Nothing is marked as pressed here, so a covered stick is tried again on the next Update
        // while the key is held.
        if (!IsPartOf(pointers->Raycast(at), stick->gameObject())) return;
        base_ = at;
        pressed_ = true;
        pointers->QueuePointerDown(base_, kPointerId);
    } else if (reach.x == direction_.x && reach.y == direction_.y) {
        return;
    }
    direction_ = reach;
    pointers->QueuePointerMove(base_ + direction_, kPointerId);
}

}  // namespace engine
