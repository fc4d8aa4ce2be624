/*
 * Compares the safe area with the last one applied and lays the panel out again only when it
 * differs. A plain panel gets anchors that follow the area, while scrolling content has its first
 * child shifted.
 */
#include "game/util/SafeArea.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "game/core/DataManager.h"

namespace game {

void SafeArea::Awake() {
    _safeAreaRect = &engine::RectTransform::Ensure(gameObject());
    _canvasArena = gameObject().GetComponentInParent<engine::Canvas>();
    Refresh();
}

engine::Rect SafeArea::GetSafeArea() const {
    if (engine::Application::isMobilePlatform()) return engine::Screen::safeArea();
    const engine::Vec2 screen = engine::Screen::size();
    return {0, 0, screen.x, screen.y};
}

void SafeArea::Refresh() {
    const engine::Rect sa = GetSafeArea();
    // This runs every frame, so an unchanged area must leave before the log line and the layout.
    if (!_canvasArena || sa == _lastSafeArea) return;
    engine::Log::Info("Safe area " + std::to_string(sa.x) + "," + std::to_string(sa.y) + " " +
                      std::to_string(sa.width) + "x" + std::to_string(sa.height));
    ApplySafeArea(sa);
    _lastSafeArea = sa;
}

float SafeArea::TopDistance(engine::Rect sa) const {
    const engine::Vec2 screen = engine::Screen::size();
    const float referenceHeight = _canvasArena ? _canvasArena->referenceResolution.y : 1920.0f;
    if (!engine::Application::isMobilePlatform()) {
        DataManager* data = DataManager::existing();
        if (!data || !data->globalData.admin.testNotchDevices) return 0;
        sa = {0, 0.05f * screen.y, screen.x, 0.9f * screen.y};  // a simulated notch, for testers
    }
    // The area's y counts from the bottom of the screen. On a 2400 pixel high screen with an area
    // ending at 2280, 120 pixels remain, which is 96 units at a reference height of 1920.
    return (screen.y - (sa.y + sa.height)) * referenceHeight / screen.y;
}

void SafeArea::ApplySafeArea(engine::Rect sa) {
    engine::RectTransform* rect = _safeAreaRect.Get();
    if (!rect) return;
    if (!isScrollingContent) {
        const engine::Vec2 screen = engine::Screen::size();
        // With offset and size delta at zero the anchors alone set the edges: an area from 60 to
        // 2280 on a height of 2400 gives 0.025 and 0.95.
        rect->SetAnchoredPosition({0, 0});
        rect->sizeDelta = {0, 0};
        rect->anchorMin = {sa.x / screen.x, sa.y / screen.y};
        rect->anchorMax = {(sa.x + sa.width) / screen.x, (sa.y + sa.height) / screen.y};
        return;
    }
    // The shift is relative to the child's present position, so a second pass would add the
    // distance again.
    if (_isUpdatedScrolling) return;
    if (transform().GetChildCount() > 0) {
        engine::Transform* first = transform().GetChild(0);
        engine::Vec3 p = first->GetLocalPosition();
        p.y -= TopDistance(sa);
        first->SetLocalPosition(p);
    }
    _isUpdatedScrolling = true;
}

}  // namespace game
