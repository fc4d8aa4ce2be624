// One row of the free-gift popup: an item, its count, and a video button that adds one of it.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/gameplay/IItem.h"

namespace game {

class FreeGiftItemUI : public engine::Component {
public:
    static constexpr const char* kPlacementPrefix = "freegift_";

    std::unique_ptr<IItem> _data;            ///< the item of the row
    engine::Ref<engine::Text> currentValue;  ///< its count
    engine::Ref<engine::Text> giftValue;     ///< what one video gives
    engine::Ref<engine::Text> txtName;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Button> videoButton;

    /// Shows `data`: its icon, name and count.
    void Setup(std::unique_ptr<IItem> data);
    void ForceSetSprite(const std::string& sprite);
    void OnVideoButtonClicked();
    /// One more of the item.
    void OnVideoRewardCompleted();
    // The video's results beyond its reward change nothing in the row.
    void AdsNotAvailable() {}
    void RemovedInterstitial() {}
    void Success() {}
};

}  // namespace game
