// The canvas keeps each text's layout and each image's sprite look from the last frame while they stay
// the same; a text or a sprite that changes must show its new look in the very frame it changes, and
// going back must give the first picture again.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "render/OpenWindow.h"

namespace {

using engine::RectTransform;
using engine::Vec2;

class CanvasPassTest : public ::testing::Test {
protected:
    void TearDown() override {
        renderer_.reset();
        window_.reset();
        engine_.reset();
    }

    bool Open() {
        engine_ = std::make_unique<engine::Engine>();
        if (!rendertest::OpenWindowAndRenderer(window_, renderer_)) return false;
        RectTransform* canvas = RectTransform::Create("Canvas", nullptr);
        canvas->gameObject().AddComponent<engine::Canvas>();
        text_ = Placed("Score", canvas, {-200, 400})->gameObject().AddComponent<engine::Text>();
        text_->fontSize = 120;
        text_->alignment = engine::TextAnchor::MiddleCenter;
        image_ = Placed("Badge", canvas, {200, 400})->gameObject().AddComponent<engine::Image>();
        return true;
    }

    static RectTransform* Placed(const std::string& name, RectTransform* canvas, Vec2 at) {
        RectTransform* node = RectTransform::Create(name, &canvas->transform());
        node->sizeDelta = {300, 300};
        node->SetAnchoredPosition(at);
        return node;
    }

    /// The frame with the text and the sprite shown, as pixels (compared whole: a failure names no pixel).
    std::vector<unsigned char> Frame(const std::string& text, const std::string& sprite) {
        text_->text = text;
        image_->sprite = sprite;
        window_->PollEvents();
        engine_->Step(1.0f / 60);
        renderer_->Run(engine::SystemPhase::Render);
        int width = 0, height = 0;
        return renderer_->ReadPixels(width, height);
    }

    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::Window> window_;
    std::unique_ptr<engine::Renderer> renderer_;
    engine::Text* text_ = nullptr;
    engine::Image* image_ = nullptr;
};

TEST_F(CanvasPassTest, ATextOrASpriteThatChangesShowsItsNewLookInTheFrameItChanges) {
    if (rendertest::RanUnderXvfb() || !Open()) return;
    const auto first = Frame("11", "circle");
    EXPECT_TRUE(Frame("11", "circle") == first) << "an unchanged frame draws the same";
    const auto otherText = Frame("88", "circle");
    EXPECT_TRUE(otherText != first) << "the new text is laid out";
    const auto otherSprite = Frame("88", "");
    EXPECT_TRUE(otherSprite != otherText) << "the new sprite is looked up: a square where the disc was";
    EXPECT_TRUE(Frame("11", "circle") == first) << "and back again";
}

}  // namespace
