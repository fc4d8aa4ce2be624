/*
 * Holds the screen size and an optional safe area in the running engine's state, with plain
 * setters and getters.
 */
#include "engine/platform/Screen.h"

#include "engine/core/Engine.h"

namespace engine {
namespace {

struct ScreenState {
    Vec2 size{1080, 1920};
    Rect safeArea;
    bool hasSafeArea = false;
};

ScreenState& S() {
    return Engine::Get().State<ScreenState>();
}

}  // namespace

Vec2 Screen::size() {
    return S().size;
}

void Screen::SetSize(Vec2 pixels) {
    S().size = pixels;
}

Rect Screen::safeArea() {
    const ScreenState& s = S();
    // Without an override the area is computed from the current size, so it follows later SetSize
    // calls.
    return s.hasSafeArea ? s.safeArea : Rect{0, 0, s.size.x, s.size.y};
}

void Screen::SetSafeArea(Rect area) {
    S().safeArea = area;
    S().hasSafeArea = true;
}

void Screen::ClearSafeArea() {
    S().hasSafeArea = false;
}

}  // namespace engine
