// One day's gift of the daily calendar's seven-day cycle, as the popup's template lists them.
#pragma once

#include <cstdint>
#include <string>

namespace game {

enum class DAILY_GIFT_TYPE : int32_t {
    Currency = 0,  ///< coins
    Support = 1,   ///< a support item
    Gun = 2,       ///< gun charges
    Special = 3,   ///< coins, support items and gun charges together
};

struct DailyGift {
    int32_t id = 0;
    int32_t itemID = 0;  ///< position in the catalogue's support items, for a Support gift
    DAILY_GIFT_TYPE type = DAILY_GIFT_TYPE::Currency;
    int32_t value = 0;  ///< the amount
    /// The text key of what the tile shows instead of the amount, when not empty; its "{0}" is the
    /// special gift's coins.
    std::string valueString;

    DailyGift Clone() const { return *this; }
};

}  // namespace game
