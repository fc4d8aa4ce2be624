// A support item: money and health apply at once when picked; a shield or armour pick stores one more
// charge of it for the in-game buttons. Stored under "SupportItemItemCount_<id>".
#pragma once

#include "game/gameplay/IItem.h"

namespace game {

class SupportItem : public IItem {
public:
    /// Money for CURRENCY, health points for HEALTH, shield seconds for SHIELD, armour points for ARMOR.
    SUPPORT_TYPE type = SUPPORT_TYPE::CURRENCY;

    SupportItem() = default;
    explicit SupportItem(const SupportItemConfig& config) : IItem(config), type(config.type) {}

    /// CURRENCY and HEALTH apply and report false; SHIELD and ARMOR add a charge and report true.
    void Pick(const Callback& callback) override;

protected:
    std::string_view ClassName() const override { return "SupportItem"; }
};

}  // namespace game
