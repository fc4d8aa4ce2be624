/*
 * Shows a catalogue character's coin price and buys it on a tap; until Setup has supplied the
 * item, Buy purchases nothing.
 */
#include "game/ui/home/BuyButtonOnHome.h"

#include <string>

#include "game/util/LocalizedText.h"

namespace game {
void BuyButtonOnHome::Setup(CharacterItem& item) {
    _item = &item;
    if (txtPrice) LocalizedText::Show(*txtPrice, "PRICE_COST", {std::to_string(item.price)});
}

void BuyButtonOnHome::Buy(const std::function<void(int)>& callback) {
    if (_item && _item->CanBuy()) _item->OnBuyCompleted(callback);
    if (txtPrice) LocalizedText::Show(*txtPrice, "OPEN");
}

}  // namespace game
