// The stage bar shown while a level waits to start: the stage number, one mark per level of the stage
// coloured by progress (won red, current yellow and blinking, ahead white) and the stage's boss. It grows
// in when the level is prepared and shrinks away when play starts.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/FastSingleton.h"

namespace game {

class ChapterUI : public FastSingleton<ChapterUI> {
public:
    /// Id of the blink of the current mark.
    static constexpr const char* kBlinkId = "ChapterUI";
    /// Canvas units per mark, and beyond the marks, of the bar's width.
    static constexpr float kMarkPitch = 40;
    static constexpr float kBarPadding = 100;

    static constexpr engine::Color kWon{0.9f, 0.2f, 0.2f, 1};
    static constexpr engine::Color kCurrent{1, 0.85f, 0.1f, 1};
    static constexpr engine::Color kAhead{1, 1, 1, 1};

    std::vector<engine::Ref<engine::Image>> images;  ///< the level marks, in level order
    engine::Ref<engine::Image> imgBoss;
    std::vector<std::string> sprtBosses;  ///< boss pictures by stage modulo 12
    engine::Ref<engine::RectTransform> contentStage;
    engine::Ref<engine::Text> txtStage;

    void DisableUI();
    /// Builds the bar for the current level and grows it in.
    void SetupStage();
    void Show();
    /// Shrinks the bar away over two seconds.
    void Hide();
    /// Blinks `imgTarget` with a two-second period until the next blink replaces it.
    void DoFadeSprite(engine::Image& imgTarget);

protected:
    void SingletonAwake() override { DisableUI(); }
};

}  // namespace game
