// The gun card: the next gun level, with what it improves ("Bullet +2" or "Range +1").
#pragma once

#include "game/ui/game/OnGamePickItemUI.h"

namespace game {

class OnGamePickGunUI : public OnGamePickItemUI {
public:
    engine::Ref<engine::GameObject> txtStatus;  ///< holds the upgrade line
    engine::Ref<engine::Text> txtUpgradeType;
    engine::Ref<engine::Text> txtUpgradeValue;

    /// Makes the offered gun the current one, without the gun's own pick.
    void Picked() override;
    /// "pick_popup_gun" followed by the gun's id.
    std::string GetWhereStringForLog() const override;
    /// Writes what the offered gun improves over the level below it (hidden for the first gun).
    void ChangeText();
};

}  // namespace game
