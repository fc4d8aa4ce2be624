// After a won level that does not end a stage, while a character is still locked: the next character
// behind a cover, and a bar that fills by a fixed step per visit. At 100 % the character is the player's
// for good and selected; before that a rewarded video unlocks it at once. Closing goes on to the next
// level.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/catalogue/CharacterItem.h"
#include "game/services/analytics/EventParams.h"
#include "game/ui/framework/PopupUI.h"

namespace game {

class UnlockCharacterPopup : public PopupUI<UnlockCharacterPopup> {
public:
    /// Degrees per game second the title turns.
    static constexpr float kTitleTurn = 40;
    /// Coins of the get-money action.
    static constexpr int kGetMoney = 100;

    engine::Ref<engine::Image> imgTitle;
    engine::Ref<engine::Image> imgCharacter;
    engine::Ref<engine::Image> imgUnlockCharacter;  ///< the cover: its fill is 1 - percent / 100
    engine::Ref<engine::Button> btnVideo;           ///< unlock now for a rewarded video
    engine::Ref<engine::Button> btnOK;              ///< close after the unlock
    engine::Ref<engine::Button> btnClose;           ///< close without unlocking
    engine::Ref<engine::Image> imgMoney;      ///< where the coins of the get-money action fly from
    /// The template's binding of the get-money action, offered with the choices, once a visit.
    engine::Ref<engine::Button> btnGetMoney;
    engine::Ref<engine::Text> txtPercent;
    CharacterItem character;
    int characterID = 0;
    EventParams eventParams;

    /// The popup's template (UnlockCharacterPopupTemplate.cpp).
    static engine::GameObject* BuildTemplate();

    /// Takes the offered character and advances its bar by one step.
    void Setup();
    /// Shows `percent` ("NEW CHARACTER" at 100) and animates the cover to it.
    void ShowPercent(int percent);
    /// The character is the player's and selected; the bar starts again for the next one.
    void UnlockCharacter();
    void OnButtonUnlockByVideoClicked();
    /// A hundred coins, flying to the money; the choices come back a second later.
    void OnButtonGetMoneyClicked();

protected:
    void PopupAwake() override;
    void Update() override;

private:
    engine::Routine IEShowPercent(int percent);
    engine::Routine IEOfferChoices();

    bool moneyTaken_ = false;
};

}  // namespace game
