// W/A/S/D and the arrow keys as a finger on the on-screen stick. While a direction key is held, a pointer
// of its own presses the stick in the lower middle of the screen and drags towards the keys' direction to
// full deflection; letting go of every key releases it. Going through the pointer events (rather than
// writing the stick's axes) keeps the stick's press, drag and release callbacks what they are for a
// finger, so the player's disguise on release works from the keyboard too. It presses only where the
// stick is the topmost target, so a key never taps a button or a popup.
#pragma once

#include <array>

#include "engine/base/Math.h"
#include "engine/core/Ref.h"
#include "engine/platform/Input.h"
#include "engine/ui/VirtualJoystick.h"

namespace engine {

class KeyboardStick {
public:
    /// The pointer id it presses with, far from the ids fingers get (0, 1, 2, ...).
    static constexpr int kPointerId = 90;
    /// Where it presses, as fractions of the screen (x from the left, y from the bottom).
    static constexpr Vec2 kPressAt{0.5f, 0.22f};

    /// Follows a key of the window's events; other keys are ignored.
    void OnKey(Key key, bool down);
    /// Queues this frame's press, drag or release on the running EventSystem.
    void Update();

private:
    /// Right, left, up, down: each from either of its two keys.
    std::array<int, 4> held_{};
    bool pressed_ = false;
    Vec2 base_, direction_;
    Ref<VirtualJoystick> stick_;
};

}  // namespace engine
