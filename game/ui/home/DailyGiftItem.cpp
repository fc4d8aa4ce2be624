#include "game/ui/home/DailyGiftItem.h"

#include "engine/core/GameObject.h"
#include "game/core/DailyGiftHelper.h"
#include "game/ui/home/DailyGiftPopup.h"

namespace game {

void DailyGiftItem::Setup(const DailyGift& gift, int id, const DailyGiftPopup& popup) {
    dailyGift = gift.Clone();
    dailyGift.id = id;
    if (txtValue) txtValue->text = "+" + dailyGift.ValueString();
    if (txtName) txtName->text = "DAY " + std::to_string(id);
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
