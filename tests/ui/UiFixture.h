// An engine with an EventSystem and one full-screen canvas, stepped at 1/60 s, for interface tests.
#pragma once

#include <string>

#include "engine/EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace uitest {

class UiTest : public enginetest::EngineTest {
protected:
    engine::EventSystem events;
    engine::Canvas* canvas = nullptr;

    void SetUp() override { canvas = engine::GameObject::Create("Canvas")->AddComponent<engine::Canvas>(); }
    void TearDown() override {
        // Shutting down disables every control (a focused field ends its edit), so it must happen while
        // the test's own members, which its listeners write to, are still alive.
        engine.reset();
    }

    /// A child rect of `parent` (the canvas when null), centred, size w x h, at anchored position (x, y).
    engine::RectTransform* Box(const std::string& name, float w, float h, float x = 0, float y = 0,
                               engine::Transform* parent = nullptr) {
        auto* rt = engine::RectTransform::Create(name, parent ? parent : &canvas->transform());
        rt->sizeDelta = {w, h};
        rt->SetAnchoredPosition({x, y});
        return rt;
    }
    /// A Box with an Image, so it is drawn and hit.
    engine::Image* ImageBox(const std::string& name, float w, float h, float x = 0, float y = 0,
                            engine::Transform* parent = nullptr) {
        return Box(name, w, h, x, y, parent)->gameObject().AddComponent<engine::Image>();
    }
    /// Screen point of canvas point (x, y) on the test canvas.
    engine::Vec2 Screen(float x, float y) const { return canvas->CanvasToScreen({x, y}); }
    std::string TopAt(float canvasX, float canvasY) const {
        engine::GameObject* hit = events.Raycast(Screen(canvasX, canvasY));
        return hit ? hit->GetName() : "(none)";
    }
};

}  // namespace uitest
