// The heal button: a charge gives the player back the heal item's health points.
#pragma once

#include "game/gameplay/SupportItem.h"
#include "game/ui/game/OnGameItemUI.h"

namespace game {

class OnGameHealthUI : public OnGameItemUI {
public:
    SupportItem item;  ///< the heal item, taken at every setup

    /// Shows the heal item's stored count (after a purchase or grant elsewhere).
    void UpdateHealCountText();

    void WillSetup() override;
    void UseItemAfterReward() override;
    void UseItem() override;
    std::string GetWhereStringForLog() const override { return "game_heal"; }
};

}  // namespace game
