// The daily gift: the week of the seven-day cycle that holds today, one tile a day, and today's gift to
// claim once, plainly or doubled for a rewarded video. The doubled claim is offered at once; the plain
// one joins it 3 s later. A day already claimed, or a device date before the calendar's start, offers
// neither.
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "game/ui/framework/PopupUI.h"
#include "game/ui/home/DailyGift.h"
#include "game/ui/home/DailyGiftItem.h"

namespace game {

class DailyGiftPopup : public PopupUI<DailyGiftPopup> {
public:
    /// Seconds after opening before the plain claim shows beside the doubled one.
    static constexpr float kPlainClaimDelay = 3;
    static constexpr const char* kVideoPlacement = "dailygift_x2claim";

    std::vector<DailyGift> dailyGifts;  ///< the cycle's gifts in day order (seven)
    engine::Ref<engine::GameObject> item;
    engine::Ref<engine::Button> claimBtn;
    engine::Ref<engine::Button> claimBtnX2;
    engine::Ref<engine::Button> btnClose;
    engine::Ref<engine::GameObject> content;
    std::vector<engine::Ref<DailyGiftItem>> gifts;  ///< the tiles, in day order
    int currentDay = 0;
    int currentDayInGiftLoop = 0;
    engine::Ref<DailyGiftItem> currentDailyGift;  ///< today's tile; empty when no day can be claimed
    std::string CurrencySprite;
    std::string sprtGun;
    std::string sprtSpecial;

    /// The popup's template (DailyGiftPopupTemplate.cpp).
    static engine::GameObject* BuildTemplate();

    /// Gives every tile its gift and the day number it stands for in today's week.
    void SetupItems();
    /// The claim buttons for today, as its claimed flag says.
    void Setup();
    /// Pays today's gift, twice over when `isX2`; a day is paid once.
    void Claim(bool isX2 = false);
    void OnClaimButtonClicked();
    void OnClaimX2ButtonClicked();
    void OnVideoRewardCompleted();
    void AdsNotAvailable();
    void RemovedInterstitial();
    void Success() {}

    /// The icon of a tile showing `gift`.
    std::string IconOf(const DailyGift& gift) const;
    /// Today has a place in the cycle (the device's date is not before the calendar's start).
    bool TodayInCycle() const { return currentDay >= 1; }

protected:
    void PopupAwake() override;
    void OnEnable() override;

private:
    /// Today's position in the cycle, 0..6 (only when TodayInCycle()).
    int Position() const;
    engine::Routine IEShowPlainClaim();
    static void Show(const engine::Ref<engine::Button>& button, bool shown);
};

}  // namespace game
