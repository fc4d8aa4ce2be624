/*
 * Wires the close button and fills the list with one row per configured support item, numbered
 * from 0 in configuration order.
 */
#include "game/ui/home/ShopPopup.h"

#include "game/catalogue/GlobalConfig.h"

namespace game {

void ShopPopup::PopupAwake() {
    if (btnClose) btnClose->onClick.AddListener([this] { Close(); });
    if (!supportTemplate || !content) return;
    int index = 0;
    for (const SupportItemConfig& config : GlobalConfig::instance()->supportItems)
        supportTemplate(content.Get(), index++)->Setup(SupportItem(config));
}

}  // namespace game
