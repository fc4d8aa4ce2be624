// One item row of the pause popup (heal, shield, armour): the stored count, a buy button (one charge for
// 500 money) and a video button (one charge for a rewarded video).
#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/gameplay/SupportItem.h"

namespace game {

class PauseSupportItemUI : public engine::Component {
public:
    /// Money per charge, the same for every item.
    static constexpr int kPrice = 500;

    SupportItem _item;
    engine::Ref<engine::Image> imgIcon;  ///< the item's icon, set with the item
    engine::Ref<engine::Text> txtName;   ///< the item's name, set with the item
    engine::Ref<engine::Text> txtCount;
    engine::Ref<engine::Button> btnVideo;
    engine::Ref<engine::Button> btnBuy;

    /// Remembers the item and shows its name and stored count.
    void Setup(const SupportItem& item);
    void OnBuyButtonClicked();
    void OnVideoButtonClick();

    /// A watched video: one charge, as the player was promised.
    void UseItemAfterReward();

protected:
    void Awake() override;

private:
    /// One more charge, shown here and on the game panel's heal button.
    void Grant();
};

}  // namespace game
