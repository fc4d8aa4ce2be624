// The screen's safe area (the part not covered by a notch or rounded corners), in pixels, origin
// bottom-left. The desktop has none to avoid: the whole window is safe unless a phone port sets it.
#pragma once

#include "engine/base/Math.h"
#include "engine/ui/Canvas.h"

namespace engine {

class Screen {
public:
    static Vec2 size() { return Canvas::ScreenSize(); }
    static Rect safeArea() { return hasSafeArea_ ? safeArea_ : Rect{0, 0, size().x, size().y}; }
    /// Set by a phone port from the device (and by tests).
    static void SetSafeArea(Rect area) {
        safeArea_ = area;
        hasSafeArea_ = true;
    }
    static void ClearSafeArea() { hasSafeArea_ = false; }

private:
    static inline Rect safeArea_;
    static inline bool hasSafeArea_ = false;
};

}  // namespace engine
