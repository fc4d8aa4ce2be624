// One sword level. Every sword shares one stored count, "SwordItem".
#pragma once

#include "game/content/GunsData.h"
#include "game/gameplay/IItem.h"

namespace game {

class SwordItem : public IItem {
public:
    int price = 0;  ///< money to upgrade to this sword

    SwordItem() = default;
    explicit SwordItem(const SwordItemConfig& config) : IItem(config), price(config.price) {}

    /// Picked: reports true at once.
    void Pick(const Callback& callback) override;

protected:
    std::string CountKey() const override { return std::string(ClassName()); }
    std::string_view ClassName() const override { return "SwordItem"; }
};

}  // namespace game
