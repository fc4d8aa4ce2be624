/*
 * Fills the popup as it awakes: one row per configured support item, then a single row for the
 * current gun.
 */
#include "game/ui/home/FreeGiftPopup.h"

#include <memory>

#include "game/catalogue/GlobalConfig.h"
#include "game/gameplay/GunsConfig.h"
#include "game/gameplay/SupportItem.h"

namespace game {

void FreeGiftPopup::PopupAwake() {
    if (btnClose) btnClose->onClick.AddListener([this] { Close(); });
    freeGifts.clear();
    if (!itemTemplate || !content) return;
    const auto addRow = [this](std::unique_ptr<IItem> item) {
        // The list's size before the row joins it is the row's index, so rows count 0, 1, 2 from
        // the top.
        FreeGiftItemUI* row = itemTemplate(content.Get(), static_cast<int>(freeGifts.size()));
        row->Setup(std::move(item));
        freeGifts.emplace_back(row);
        return row;
    };
    for (const SupportItemConfig& config : GlobalConfig::instance()->supportItems)
        addRow(std::make_unique<SupportItem>(config));
    // Must follow Setup, which has just set the current gun's own preview.
    addRow(std::make_unique<GunItem>(GunsConfig::instance()->GetCurrentGun()))->ForceSetSprite(sprAllGuns);
}

}  // namespace game
