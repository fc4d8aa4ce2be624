/*
 * Heals the player by item.value for each charge used, then shows the new count and starts the
 * cool-down. All of it waits for Use to report true, so a refused use changes nothing here.
 */
#include "game/ui/game/OnGameHealthUI.h"

#include "game/catalogue/GlobalConfig.h"
#include "game/gameplay/PlayerController.h"

namespace game {

void OnGameHealthUI::UpdateHealCountText() {
    SetupCountUI(item.GetCount());
}

void OnGameHealthUI::WillSetup() {
    OnGameItemUI::WillSetup();
    // Entry 1 of the catalogue is the heal item; at() throws when the list holds fewer than two.
    item = SupportItem(GlobalConfig::instance()->supportItems.at(1));
    ShowItem(item);
}

void OnGameHealthUI::UseItemAfterReward() {
    item.Add([](bool) {}, 1);
    UseItem();
}

void OnGameHealthUI::UseItem() {
    item.Use([this](bool used) {
        if (!used) return;
        if (PlayerController* player = PlayerController::existing()) player->Heal(item.value);
        SetupCountUI(item.GetCount());
        StartCountDown(static_cast<float>(item.coldown));
    });
}

}  // namespace game
