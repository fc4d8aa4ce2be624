// The choice before a level: the next gun level, and either two heal cards (when the player has less
// than 2 health left) or a random support item and a random special skill. One pick is free; then every
// other card costs a rewarded video, and the continue button starts play. It is part of the stage scene
// and the game panel brings it up before the levels that offer it.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/ui/framework/PopupUI.h"

namespace game {

class OnGamePickItemUI;
class OnGamePickGunUI;
class OnGamePickSupportUI;

class OnGamePickItemPopup : public PopupUI<OnGamePickItemPopup> {
public:
    engine::Ref<OnGamePickSupportUI> supportItem;
    engine::Ref<OnGamePickSupportUI> healthItem;
    engine::Ref<OnGamePickGunUI> gunItem;
    engine::Ref<OnGamePickItemUI> specialItem;
    engine::Ref<engine::Button> btnContinue;

    /// The popup's template, built inactive: the stage scene places it and the game panel brings it up
    /// (OnGamePickItemPopupTemplate.cpp).
    static engine::GameObject* BuildTemplate();

    /// Fills the cards for the player's state now.
    void ShowItemForPicking();
    /// A card was picked: the continue button comes, and the other cards turn into video cards.
    void OnCheckingItemActive();
    /// Starts play and closes.
    void OnContinueButtonClick();

protected:
    void PopupAwake() override;
    void Start() override;
};

}  // namespace game
