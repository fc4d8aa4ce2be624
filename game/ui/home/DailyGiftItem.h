// One day's tile of the daily-gift popup: its day number, the gift's icon and amount, the mark of a day
// already claimed and the mark of today.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/home/DailyGift.h"

namespace game {

class DailyGiftPopup;

class DailyGiftItem : public engine::Component {
public:
    DailyGift dailyGift;  ///< its own copy, `id` being the day number it shows
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Image> received;
    engine::Ref<engine::Text> txtName;
    engine::Ref<engine::Text> txtValue;
    engine::Ref<engine::Image> selectDay;
    bool IsReceived = false;

    /// Shows `gift` as day number `id`, with the icon `popup` gives gifts of its kind.
    void Setup(const DailyGift& gift, int id, const DailyGiftPopup& popup);
    /// The claimed mark when day `dailyGift.id` is claimed, the today mark when it is today.
    void ActiveGift();
};

}  // namespace game
