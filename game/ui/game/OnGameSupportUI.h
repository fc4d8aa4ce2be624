// The support button: the shield or armour picked for the stage, used from the stored charges.
#pragma once

#include "game/gameplay/SupportItem.h"
#include "game/ui/game/OnGameItemUI.h"

namespace game {

class OnGameSupportUI : public OnGameItemUI {
public:
    SupportItem item;  ///< the stage's picked support item, taken at every setup

    /// Shows the item's stored count, once the button is set up.
    void UpdateSupportCountText();

    void WillSetup() override;
    void UseItemAfterReward() override;
    void UseItem() override;
    /// "game_" + the item's name in lower case.
    std::string GetWhereStringForLog() const override;
};

}  // namespace game
