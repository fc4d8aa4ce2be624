// Fits an interface panel to the screen's safe area; a scrolling list instead moves its content down
// below the notch, once.
#pragma once

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace game {

class SafeArea : public engine::Component {
public:
    bool isScrollingContent = false;

    /// Re-fits when the safe area changed; the engine's layout calls it on size changes.
    void Refresh();
    /// Canvas units between the safe area's top and the screen's top.
    float TopDistance(engine::Rect safeArea) const;

protected:
    void Awake() override;
    void Update() override { Refresh(); }

private:
    engine::Rect GetSafeArea() const;
    void ApplySafeArea(engine::Rect safeArea);

    engine::Ref<engine::RectTransform> _safeAreaRect;
    engine::Ref<engine::Canvas> _canvasArena;
    bool _isUpdatedScrolling = false;
    engine::Rect _lastSafeArea;
};

}  // namespace game
