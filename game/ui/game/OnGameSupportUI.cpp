/*
 * Spends charges of the stage's support item on the player. WillSetup copies the current support
 * from the catalogue, so a changed pick reaches this button only through a new setup.
 */
#include "game/ui/game/OnGameSupportUI.h"

#include "game/catalogue/GlobalConfig.h"
#include "game/gameplay/PlayerController.h"
#include "game/util/Extensions.h"

namespace game {

void OnGameSupportUI::UpdateSupportCountText() {
    // Before setup, item is still the default one and its count would mean nothing.
    if (isSetup) SetupCountUI(item.GetCount());
}

void OnGameSupportUI::WillSetup() {
    OnGameItemUI::WillSetup();
    item = SupportItem(GlobalConfig::instance()->curentSupport());
    ShowItem(item);
}

void OnGameSupportUI::UseItemAfterReward() {
    item.Add([](bool) {}, 1);
    UseItem();
}

void OnGameSupportUI::UseItem() {
    item.Use([this](bool used) {
        if (!used) return;
        if (PlayerController* player = PlayerController::existing()) {
            // The value's meaning follows the type: armour takes it as it is, the shield as a
            // float.
            if (item.type == SUPPORT_TYPE::ARMOR)
                player->ActiveArmor(item.value);
            else if (item.type == SUPPORT_TYPE::SHIELD)
                player->ActiveShield(static_cast<float>(item.value));
        }
        SetupCountUI(item.GetCount());
        StartCountDown(static_cast<float>(item.coldown));
    });
}

std::string OnGameSupportUI::GetWhereStringForLog() const {
    return "game_" + Extensions::ToLower(item.name);
}

}  // namespace game
