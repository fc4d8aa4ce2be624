/*
 * Shows the current week of the gift calendar and pays today's gift once. PopupAwake reads today's
 * number and fills the tiles; Setup, run from OnEnable, relies on that number to offer the claim
 * buttons. Both buttons end in Claim, the doubled one by way of a rewarded video, and the claimed
 * flag kept by DailyGiftHelper is what stops a second payment. Day numbers run on from week to
 * week, and Position turns one into an index into `gifts` and `dailyGifts`.
 */
#include "game/ui/home/DailyGiftPopup.h"

#include <algorithm>

#include "game/catalogue/GlobalConfig.h"
#include "game/core/DailyGiftHelper.h"
#include "game/core/DataManager.h"
#include "game/core/Define.h"
#include "game/gameplay/GunsConfig.h"
#include "game/gameplay/SupportItem.h"
#include "game/services/logserver/LogManager.h"
#include "game/ui/framework/UiBuild.h"
#include "game/ui/game/RewardedVideo.h"
#include "game/ui/game/TopBarManager.h"
#include "game/util/DebugHelper.h"

namespace game {
namespace {

void AddSupport(int position, int amount) {
    const auto& items = GlobalConfig::instance()->supportItems;
    if (position < 0 || position >= static_cast<int>(items.size())) {
        DebugHelper::Error("Daily gift: no support item at position " + std::to_string(position));
        return;
    }
    SupportItem(items[static_cast<size_t>(position)]).Add([](bool) {}, amount);
}

// The amount is not shared out: 2 charges with three guns adds 2 to each, 6 in all.
void AddToEveryGun(int amount) {
    for (GunItem& gun : GunsConfig::instance()->guns)
        gun.Add([](bool) {}, amount);
}

/// The coins of a gift, with their resource record.
void PayMoney(const DailyGift& gift, int amount) {
    int& money = DataManager::instance()->userData.Currency;
    // Logged before the balance changes, because the record takes the balance before and after:
    // 300 coins and a gift of 200 are recorded as 300 and 500. `gift.id` comes from the gift list,
    // so it is the place in the cycle, not the running day number.
    LogManager::LogResource(std::string(Define::ANALYTIC_STRING::Source),
                            std::string(Define::ANALYTIC_STRING::DailyGift), std::to_string(gift.id),
                            std::string(Define::ANALYTIC_STRING::Money), amount,
                            GlobalConfig::GetLevelForLog(), money, money + amount, {});
    money += amount;
}

}  // namespace

void DailyGiftPopup::PopupAwake() {
    currentDay = DailyGiftHelper::GetCurrentDayDailyGift();
    SetupItems();
    if (claimBtn) claimBtn->onClick.AddListener([this] { OnClaimButtonClicked(); });
    if (claimBtnX2) claimBtnX2->onClick.AddListener([this] { OnClaimX2ButtonClicked(); });
    if (btnClose) btnClose->onClick.AddListener([this] { Close(); });
}

void DailyGiftPopup::OnEnable() {
    PopupBase::OnEnable();
    Setup();
}

int DailyGiftPopup::Position() const {
    // Days count from 1 and the index from 0: in a cycle of seven, day 7 gives 6 and day 8 gives 0
    // again. Day 0 would give -1, hence the TodayInCycle() condition.
    return (currentDay - 1) % Define::TOTAL_DAILY_REWARD;
}

// On day 10 the position is 2, so the first tile stands for day 8 and the last of seven for day
// 14.
void DailyGiftPopup::SetupItems() {
    // Before the calendar's start the first week shows, with no day marked as today.
    const int firstDay = TodayInCycle() ? currentDay - Position() : 1;
    currentDayInGiftLoop = TodayInCycle() ? Position() : -1;
    for (size_t i = 0; i < dailyGifts.size() && i < gifts.size(); ++i)
        if (gifts[i]) gifts[i]->Setup(dailyGifts[i], firstDay + static_cast<int>(i), *this);
}

void DailyGiftPopup::Setup() {
    // The plain claim starts hidden on every opening; only IEShowPlainClaim brings it back.
    Show(claimBtn, false);
    if (!TodayInCycle() || Position() >= static_cast<int>(std::min(gifts.size(), dailyGifts.size()))) {
        currentDailyGift = nullptr;
        Show(claimBtnX2, false);
        DebugHelper::Warning("Daily gift: the device's date lies before the calendar's start (" +
                             DailyGiftHelper::GetDailyGiftStartDate() + "), so no day can be claimed");
        return;
    }
    currentDailyGift = gifts[static_cast<size_t>(Position())];
    const bool open = !DailyGiftHelper::GetRecivedDailyGift(currentDay);
    Show(claimBtnX2, open);
    if (open) StartCoroutine(IEShowPlainClaim());
}

engine::Routine DailyGiftPopup::IEShowPlainClaim() {
    co_await engine::WaitForSeconds{kPlainClaimDelay};
    // A doubled claim within the wait has settled the day.
    if (!DailyGiftHelper::GetRecivedDailyGift(currentDay)) Show(claimBtn, true);
}

void DailyGiftPopup::Show(const engine::Ref<engine::Button>& button, bool shown) {
    if (button) button->gameObject().SetActive(shown);
}

std::string DailyGiftPopup::IconOf(const DailyGift& gift) const {
    const auto& items = GlobalConfig::instance()->supportItems;
    // A position outside the support items gives an empty sprite name instead of reading past the
    // list.
    const auto preview = [&items](int position) {
        return position >= 0 && position < static_cast<int>(items.size())
                   ? items[static_cast<size_t>(position)].preview
                   : std::string();
    };
    switch (gift.type) {
        case DAILY_GIFT_TYPE::Currency:
            // Coins take their icon from the support item at position 0.
            return preview(0);
        case DAILY_GIFT_TYPE::Support:
            return preview(gift.itemID);
        case DAILY_GIFT_TYPE::Gun:
            return sprtGun;
        case DAILY_GIFT_TYPE::Special:
            return sprtSpecial;
    }
    return {};
}

void DailyGiftPopup::OnClaimButtonClicked() {
    Claim(false);
    if (currentDailyGift) currentDailyGift->ActiveGift();
}

void DailyGiftPopup::OnClaimX2ButtonClicked() {
    // The popup may be gone when the video ends, so both callbacks test the Ref before using it.
    const engine::Ref<DailyGiftPopup> self = this;
    RewardedVideo::Show(
        kVideoPlacement,
        [self] {
            if (self) self->OnVideoRewardCompleted();
        },
        [self] {
            if (self) self->AdsNotAvailable();
        });
}

void DailyGiftPopup::OnVideoRewardCompleted() {
    Claim(true);
    if (currentDailyGift) currentDailyGift->ActiveGift();
}

// Only the doubled offer is withdrawn; the plain claim still arrives from its own timer.
void DailyGiftPopup::AdsNotAvailable() {
    Show(claimBtnX2, false);
}

void DailyGiftPopup::RemovedInterstitial() {
    Show(claimBtnX2, false);
}

void DailyGiftPopup::Claim(bool isX2) {
    Show(claimBtn, false);
    Show(claimBtnX2, false);
    // A plain claim while the doubling video played must not be paid again when the video ends.
    if (!currentDailyGift || DailyGiftHelper::GetRecivedDailyGift(currentDay)) return;
    // Marked before anything is paid, so a further call for the same day stops at the check above.
    DailyGiftHelper::SetRecivedDailyGift(currentDay);
    const DailyGift& gift = dailyGifts[static_cast<size_t>(Position())];
    const int m = isX2 ? 2 : 1;
    switch (gift.type) {
        case DAILY_GIFT_TYPE::Currency:
            PayMoney(gift, m * gift.value);
            break;
        case DAILY_GIFT_TYPE::Support:
            AddSupport(gift.itemID, m * gift.value);
            // Returns rather than breaks: no coins were paid, so the coin effect and the balance
            // refresh below are skipped. The gun case does the same.
            return;
        case DAILY_GIFT_TYPE::Gun:
            AddToEveryGun(m * gift.value);
            return;
        case DAILY_GIFT_TYPE::Special:
            // The special gift's coins come from the constant, while its `value` counts gun
            // charges: a value of 2, doubled, adds 4 to each gun.
            PayMoney(gift, m * Define::SPECIAL_DAILY_REWARD_CURRENCY);
            for (const auto& [position, count] : Define::SPECIAL_DAILY_REWARD_ITEMS)
                AddSupport(position, m * count);
            AddToEveryGun(m * gift.value);
            break;
    }
    TopBarManager* bar = TopBarManager::instance();
    // The coins fly from the icon of today's tile; without an icon only the balance text is
    // refreshed.
    if (currentDailyGift->icon) {
        const engine::Vec2 from = ui::CanvasPointOf(currentDailyGift->icon->gameObject());
        bar->MoneyEffect({from.x, from.y, 0}, {2, 2, 1});
    }
    bar->UpdateCurrencyText(true);
}

}  // namespace game
