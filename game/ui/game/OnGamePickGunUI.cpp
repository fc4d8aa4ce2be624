/*
 * Makes the card's gun the current one on a pick, and works out the single improvement the card
 * advertises over the gun before it.
 */
#include "game/ui/game/OnGamePickGunUI.h"

#include <cmath>

#include "game/core/DataManager.h"
#include "game/gameplay/GunItem.h"
#include "game/gameplay/GunsConfig.h"
#include "game/ui/game/GamePanel.h"
#include "game/util/LocalizedText.h"

namespace game {

void OnGamePickGunUI::Picked() {
    if (!_item) return;
    // The id is stored before the panel's gun button is set up, because that button takes its gun
    // anew at setup.
    GunsConfig::instance()->SetCurrenGunID(_item->id);
    DataManager::Progress().gunPick = _item->id;
    if (GamePanel* panel = GamePanel::existing()) panel->SetupGunUI();
    ActionAfterPick();
}

std::string OnGamePickGunUI::GetWhereStringForLog() const {
    return "pick_popup_gun" + std::to_string(_item ? _item->id : 0);
}

void OnGamePickGunUI::ChangeText() {
    const auto* gun = dynamic_cast<const GunItem*>(_item.get());
    const auto& guns = GunsConfig::instance()->guns;
    // The id serves as a position in the list: gun 3 is compared with guns[2], the entry for the
    // level below in this reading, and gun 0 has nothing below it.
    if (!gun || gun->id <= 0 || gun->id > static_cast<int>(guns.size())) {
        if (txtStatus) txtStatus->SetActive(false);
        return;
    }
    const GunItem& previous = guns[gun->id - 1];
    // More bullets win over range: going from 6 to 8 shows +2 even if the range grew too.
    const bool moreBullets = previous.cartridge < gun->cartridge;
    if (txtUpgradeType)
        LocalizedText::Show(*txtUpgradeType, moreBullets ? "UPGRADE_BULLET" : "UPGRADE_RANGE");
    // Ranges are whole metres in the catalogue; the line shows the difference as a whole number.
    const int value = moreBullets ? gun->cartridge - previous.cartridge
                                  : static_cast<int>(std::lround(gun->range - previous.range));
    // Appended rather than "+" + to_string(...), which gcc 12 misreads as an overlapping copy (-Wrestrict).
    std::string shown = "+";
    shown += std::to_string(value);
    if (txtUpgradeValue) txtUpgradeValue->text = shown;
    if (txtStatus) txtStatus->SetActive(true);
}

}  // namespace game
