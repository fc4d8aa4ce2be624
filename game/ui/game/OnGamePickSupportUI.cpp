/*
 * Adds to the common pick the step that makes the item the current support, provided its callback
 * reports it as stored.
 */
#include "game/ui/game/OnGamePickSupportUI.h"

#include "game/catalogue/GlobalConfig.h"
#include "game/core/DataManager.h"
#include "game/ui/game/GamePanel.h"
#include "game/util/Extensions.h"

namespace game {

void OnGamePickSupportUI::Picked() {
    if (!_item) return;
    const engine::Ref<OnGamePickSupportUI> self = this;
    _item->Pick([self](bool stored) {
        if (!self) return;
        if (stored) {
            // Both ids are written before the panel is set up again, so it can't meet the previous
            // pick. When stored is false they stay as they were, yet the card still finishes.
            GlobalConfig::instance()->currentSupportID = self->_item->id;
            DataManager::Progress().supportPick = self->_item->id;
            if (GamePanel* panel = GamePanel::existing()) panel->SetupSupportUI();
        }
        self->ActionAfterPick();
    });
}

std::string OnGamePickSupportUI::GetWhereStringForLog() const {
    return "pick_popup_" + Extensions::ToLower(_item ? _item->name : "");
}

}  // namespace game
