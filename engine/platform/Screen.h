// The screen (or window) in pixels, and its safe area (the part not covered by a notch or rounded
// corners), origin bottom-left. The desktop has nothing to avoid: the whole window is safe unless a phone
// port sets an area. Both belong to the running engine.
#pragma once

#include "engine/base/Math.h"

namespace engine {

class Screen {
public:
    /// Pixels of the screen or window; 1080 x 1920 until the window build (or a test) says otherwise.
    static Vec2 size();
    static void SetSize(Vec2 pixels);
    static Rect safeArea();
    /// Set by a phone port from the device (and by tests).
    static void SetSafeArea(Rect area);
    static void ClearSafeArea();
};

}  // namespace engine
