// One gun level. Every gun shares one stored count, "GunItem": the charges of the gun button.
#pragma once

#include "game/content/GunsData.h"
#include "game/gameplay/IItem.h"

namespace game {

class GunItem : public IItem {
public:
    int cartridge = 1;  ///< bullets per charge
    float range = 5;    ///< shooting range, metres
    int price = 0;      ///< money to upgrade to this gun

    GunItem() = default;
    explicit GunItem(const GunItemConfig& config)
        : IItem(config), cartridge(config.cartridge), range(config.range), price(config.price) {}

    /// Picked: reports true at once.
    void Pick(const Callback& callback) override;

protected:
    std::string CountKey() const override { return std::string(ClassName()); }
    std::string_view ClassName() const override { return "GunItem"; }
};

}  // namespace game
