/*
 * Fills one day's tile and refreshes its marks. Setup copies the gift and stamps the calendar day
 * on the copy; ActiveGift looks up the claimed flag and today's mark by that day, so it can be
 * called again after a claim.
 */
#include "game/ui/home/DailyGiftItem.h"

#include "engine/core/GameObject.h"
#include "game/core/DailyGiftHelper.h"
#include "game/core/Define.h"
#include "game/ui/home/DailyGiftPopup.h"
#include "game/util/Extensions.h"
#include "game/util/LocalizedText.h"

namespace game {

void DailyGiftItem::Setup(const DailyGift& gift, int id, const DailyGiftPopup& popup) {
    dailyGift = gift.Clone();
    // Replaces the gift's own id with the running day number, which the ActiveGift call at the end
    // depends on.
    dailyGift.id = id;
    if (txtValue) {
        if (dailyGift.valueString.empty())
            LocalizedText::Show(*txtValue, "GIFT_AMOUNT", {std::to_string(dailyGift.value)});
        else
            LocalizedText::Show(*txtValue, dailyGift.valueString,
                                {Extensions::ToFormattedString(Define::SPECIAL_DAILY_REWARD_CURRENCY)});
    }
    if (txtName) LocalizedText::Show(*txtName, "DAY_N", {std::to_string(id)});
    if (icon) icon->sprite = popup.IconOf(dailyGift);
    ActiveGift();
}

void DailyGiftItem::ActiveGift() {
    IsReceived = DailyGiftHelper::GetRecivedDailyGift(dailyGift.id);
    if (received) received->gameObject().SetActive(IsReceived);
    if (selectDay)
        selectDay->gameObject().SetActive(dailyGift.id == DailyGiftHelper::GetCurrentDayDailyGift());
}

}  // namespace game
