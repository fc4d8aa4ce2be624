#include "game/ui/home/BuyButtonOnHome.h"

#include <string>

namespace game {
void BuyButtonOnHome::Setup(CharacterItem& item) {
    _item = &item;
    if (txtPrice) txtPrice->text = "- " + std::to_string(item.price);
}

void BuyButtonOnHome::Buy(const std::function<void(int)>& callback) {
    if (_item && _item->CanBuy()) _item->OnBuyCompleted(callback);
    if (txtPrice) txtPrice->text = "OPEN";
}

}  // namespace game
