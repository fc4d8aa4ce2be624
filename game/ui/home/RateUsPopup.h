// After every boss reward: one to five stars; four or five send the player to the store page. Either
// way the next stage begins two seconds after the answer.
#pragma once

#include <string>
#include <vector>
#include "engine/core/GameObject.h"

#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/framework/PopupUI.h"

namespace game {

class RateUsPopup : public PopupUI<RateUsPopup> {
public:
    /// Stars from which the store page opens.
    static constexpr int kHighRating = 4;
    /// The counter is set here before the answer is counted, so that it reads 99 after a high rating.
    static constexpr int kRatedHigh = 98;

    std::vector<engine::Ref<engine::Button>> buttons;  ///< the five stars, in order
    engine::Ref<engine::Text> txtTitle;
    std::string enableSprite, disableSprite;
    engine::Color enableColor = engine::Color::White(), disableColor = engine::Color::White();
    engine::Ref<engine::Button> btnRate;
    int star = -1;  ///< the chosen number of stars, -1 before any choice

    /// The popup's template (RateUsPopupTemplate.cpp).
    static engine::GameObject* BuildTemplate();

    /// The stored count of answered rating popups ("RATEUS").
    static int RateNum();
    static void SetRateNum(int value);

    /// Lights the stars up to `index` (none for -1) and offers the rate button.
    void SetupStar(int index);
    void OnButtonRateClicked();
    /// Counts the answer and begins the next stage two seconds later.
    void OnButtonLaterClicked();

protected:
    void PopupAwake() override;
    void Start() override;

private:
    void Animate5StarDown();
    void Animate5StarUp();
    engine::Routine IEStar();
    engine::Routine IEClose();

    bool answered_ = false;
};

}  // namespace game
