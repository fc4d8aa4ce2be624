// A support card (a heal, shield, armour or money item): a shield or armour pick becomes the stage's
// support item for the support button.
#pragma once

#include "game/ui/game/OnGamePickItemUI.h"

namespace game {

class OnGamePickSupportUI : public OnGamePickItemUI {
public:
    void Picked() override;
    /// "pick_popup_" followed by the item's name in lower case.
    std::string GetWhereStringForLog() const override;
};

}  // namespace game
