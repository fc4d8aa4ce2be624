// The character shop's coin purchase: the price on the button, the purchase on a tap.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/catalogue/CharacterItem.h"

namespace game {

class BuyButtonOnHome : public engine::Component {
public:
    engine::Ref<engine::Text> txtPrice;

    /// `item` is the catalogue's own entry: buying it changes the catalogue.
    void Setup(CharacterItem& item);
    /// Buys when the item can be bought; the text reads "OPEN" afterwards either way.
    void Buy(const std::function<void(int)>& callback);

private:
    CharacterItem* _item = nullptr;
};

}  // namespace game
