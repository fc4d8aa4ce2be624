#include "game/ui/game/TopBarManager.h"

#include <string>

#include "game/core/DataManager.h"

namespace game {

void TopBarManager::UpdateCurrencyText(bool) {
    if (txtCurrency) txtCurrency->text = std::to_string(DataManager::instance()->userData.Currency);
}

}  // namespace game
