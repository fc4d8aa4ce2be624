// The home screen's gift popups as a player meets them: the daily gift's week and its claims (plain,
// doubled for a video, no video ready, a day already claimed, a clock set back), the free gift's video
// rows and the item shop's free presses.
#include <nlohmann/json.hpp>

#include <chrono>
#include <ctime>
#include <string>
#include <vector>

#include "engine/platform/Input.h"
#include "game/catalogue/GlobalConfig.h"
#include "game/core/CalendarClock.h"
#include "game/core/DailyGiftHelper.h"
#include "game/gameplay/GunsConfig.h"
#include "game/gameplay/SupportItem.h"
#include "game/ui/home/DailyGiftPopup.h"
#include "game/ui/home/ExitPopUp.h"
#include "game/ui/home/FreeGiftPopup.h"
#include "game/ui/home/HomePanel.h"
#include "game/ui/home/ShopPopup.h"
#include "support/LogCapture.h"
#include "ui_game/InGameFixture.h"

using namespace game;

namespace ingametest {
namespace {

// The shipped support items: 0 coins, 1 heal, 2 shield, 3 armour, 4 coin bag.
constexpr int kHeal = 1, kShield = 2, kArmor = 3;

// Base for the gift tests. A test opens the home screen, moves the calendar's start date to choose
// which day today is, and works the popups by their buttons. Payments are checked as differences
// in the stored counts and through the records caught in the log.
class GiftsTest : public InGameTest {
protected:
    // Built with the fixture, before any boot, so the records sent from the first frame on are
    // caught.
    testsupport::LogCapture log{engine::LogLevel::Info};

    // Starts in a level with 1000 coins and leaves by the hero button. Ad systems have to be
    // swapped before this call, since it boots the game.
    void Open() {
        StartAt(1, 1, 1000);
        Boot();
        Tap(Panel()->btnSkin);
        // The home panel can exist while the loading screen still covers it, so both conditions
        // are waited for.
        ASSERT_TRUE(RunUntil(
            [] { return HomePanel::existing() && !FadePanel::existing()->canvas->IsActiveSelf(); }, 3));
    }
    /// The calendar started `days` midnights ago (today is day `days`).
    static void MakeToday(int day) {
        // Moves the start date and leaves the clock alone. Day 9 puts the start nine days back; a
        // negative day puts it in the future, which looks the same as a clock set back.
        DailyGiftHelper::SetDailyGiftStartDate(
            CalendarClock::Format(CalendarClock::Now() - std::chrono::days{day}));
    }
    // The half second spent here counts towards the 3 s after which the plain claim appears. The
    // function returns a value, so it cannot use ASSERT; callers check the pointer themselves.
    DailyGiftPopup* OpenDaily() {
        Tap(HomePanel::existing()->btnDailyGift);
        Seconds(0.5);
        DailyGiftPopup* popup = DailyGiftPopup::instance();
        EXPECT_NE(popup, nullptr) << "the daily gift did not open";
        return popup;
    }
    // Waits until the instance is gone, so the next OpenDaily cannot pick up the closing popup.
    // Pointers to the old popup are not to be used afterwards.
    void CloseDaily() {
        Tap(DailyGiftPopup::instance()->btnClose);
        ASSERT_TRUE(RunUntil([] { return !DailyGiftPopup::instance(); }, 1))
            << "the close button did not close it";
    }
    static std::vector<std::string> TileNames(const DailyGiftPopup& popup) {
        std::vector<std::string> names;
        for (const auto& tile : popup.gifts)
            names.push_back(Text(tile->txtName));
        return names;
    }
    /// The tiles carrying the today mark.
    static std::vector<int> Today(const DailyGiftPopup& popup) {
        // A list instead of one index, so that no mark and several marks both show up in a
        // comparison.
        std::vector<int> marked;
        for (size_t i = 0; i < popup.gifts.size(); ++i)
            if (Shown(popup.gifts[i]->selectDay)) marked.push_back(static_cast<int>(i));
        return marked;
    }
    static int Money() { return DataManager::instance()->userData.Currency; }
    static int Support(int position) {
        // Builds the item anew from its config for each reading, so no object from before a claim
        // is asked.
        return SupportItem(GlobalConfig::instance()->supportItems[position]).GetCount();
    }
    // The guns share one count, so the current gun answers for all of them.
    static int Guns() { return GunsConfig::instance()->GetCurrentGun().GetCount(); }
    /// The log-server records of one item type or ad placement, as sent.
    std::vector<nlohmann::json> Records(const std::string& needle) const {
        std::vector<nlohmann::json> records;
        // The needle has to pick out only lines that are JSON as a whole, because parse throws on
        // anything else. It is matched as plain text, so its quotes and missing spaces must be
        // just as in the sent line.
        for (const std::string& line : log.Lines())
            if (line.find(needle) != std::string::npos) records.push_back(nlohmann::json::parse(line));
        return records;
    }
    std::vector<nlohmann::json> GiftRecords() const { return Records("\"itemType\":\"daily_gift\""); }
};

TEST_F(GiftsTest, TheFirstOpeningIsDayOneOfWeekOneAndOffersTheDoubledClaimAtOnceThePlainOneAfter3s) {
    Open();
    DailyGiftPopup* popup = OpenDaily();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(TileNames(*popup),
              (std::vector<std::string>{"DAY 1", "DAY 2", "DAY 3", "DAY 4", "DAY 5", "DAY 6", "DAY 7"}));
    EXPECT_EQ(Today(*popup), std::vector<int>{0});
    // In the order of the tiles. Day 4 gives gun charges and shows the preview of whichever gun is
    // current.
    const std::vector<std::string> icons = {
        "Sprites/Items/Coins",      "Sprites/Items/Heal",
        "Sprites/Items/Coins",      GunsConfig::instance()->GetCurrentGun().GetPreview(),
        "Sprites/Items/Shield",     "Sprites/Items/Armor",
        "Sprites/Icons/SpecialGift"};
    for (size_t i = 0; i < icons.size(); ++i)
        EXPECT_EQ(popup->gifts[i]->icon->sprite, icons[i]) << "day " << i + 1 << " shows what it gives";
    EXPECT_TRUE(Shown(popup->claimBtnX2));
    EXPECT_FALSE(Shown(popup->claimBtn));
    Seconds(2.3);  // 2.8 s open
    EXPECT_FALSE(Shown(popup->claimBtn));
    // Now 3.2 s after opening, just past the moment the plain claim appears.
    Seconds(0.4);
    EXPECT_TRUE(Shown(popup->claimBtn)) << "the plain claim joins 3 s after opening";

    const int before = Money();
    Tap(popup->claimBtn);
    EXPECT_EQ(Money(), before + 200);
    EXPECT_FALSE(Shown(popup->claimBtn));
    EXPECT_FALSE(Shown(popup->claimBtnX2));
    EXPECT_TRUE(Shown(popup->gifts[0]->received));
    CloseDaily();

    popup = OpenDaily();
    // Four seconds after opening, well past the time at which an unclaimed day would show the
    // plain claim.
    Seconds(3.5);
    EXPECT_FALSE(Shown(popup->claimBtn)) << "a claimed day offers nothing the same day";
    EXPECT_FALSE(Shown(popup->claimBtnX2));
    EXPECT_TRUE(Shown(popup->gifts[0]->received));
}

TEST_F(GiftsTest, EachKindOfGiftPaysOncePlainlyAndTwiceOverForAVideo) {
    Open();
    struct Case {
        int day;  // its position in the cycle: 1 coins 200, 2 two heals, 4 two gun charges, 7 the special
        bool x2;
        // The gains expected from one claim. Gun charges are written as charges times four guns,
        // since every gun's share lands in the one shared count.
        int money, heal, shield, armor, gunCharges;
    } cases[] = {
        {1, false, 200, 0, 0, 0, 0},      {8, true, 400, 0, 0, 0, 0},        {2, false, 0, 2, 0, 0, 0},
        {9, true, 0, 4, 0, 0, 0},         {4, false, 0, 0, 0, 0, 2 * 4},     {11, true, 0, 0, 0, 0, 4 * 4},
        {7, false, 5000, 1, 1, 1, 2 * 4}, {14, true, 10000, 2, 2, 2, 4 * 4},
    };
    // A day pays once, so the doubled claim of a gift uses the same place in the second week: day
    // 8 repeats day 1, and day 14 repeats day 7.
    for (const Case& c : cases) {
        MakeToday(c.day);
        // Read again for each case, because the gains of the earlier cases stay in the counts.
        const int money = Money(), heal = Support(kHeal), shield = Support(kShield), armor = Support(kArmor),
                  guns = Guns();
        const size_t records = GiftRecords().size();
        DailyGiftPopup* popup = OpenDaily();
        ASSERT_NE(popup, nullptr);
        if (c.x2) {
            Tap(popup->claimBtnX2);
            // The doubled gift is paid only when the video ends, so the wait is for the day's
            // claimed mark and not for a fixed time.
            ASSERT_TRUE(RunUntil([&] { return DailyGiftHelper::GetRecivedDailyGift(c.day); }, 6))
                << "day " << c.day;
        } else {
            // With the half second from OpenDaily this makes 3.5 s, enough for the plain claim to
            // be there.
            Seconds(3);
            Tap(popup->claimBtn);
        }
        const std::string what = "day " + std::to_string(c.day) + (c.x2 ? " doubled" : " plain");
        EXPECT_EQ(Money() - money, c.money) << what;
        EXPECT_EQ(Support(kHeal) - heal, c.heal) << what;
        EXPECT_EQ(Support(kShield) - shield, c.shield) << what;
        EXPECT_EQ(Support(kArmor) - armor, c.armor) << what << " (four guns share one count)";
        EXPECT_EQ(Guns() - guns, c.gunCharges) << what;
        const std::vector<nlohmann::json> sent = GiftRecords();
        // Day 7 gives coins and items together and still adds one record; a day with only items
        // adds none.
        ASSERT_EQ(sent.size(), records + (c.money > 0 ? 1 : 0))
            << what << ": coins, and only coins, are recorded";
        if (c.money > 0) {
            const nlohmann::json& r = sent.back();
            EXPECT_EQ(r["flowType"], "source");
            EXPECT_EQ(r["currency"], "money");
            // The id runs from 1 to 7 and repeats each week: day 8 gives (8 - 1) % 7 + 1 = 1, and
            // day 14 gives 7.
            EXPECT_EQ(r["itemId"], std::to_string((c.day - 1) % 7 + 1))
                << what << ": the configured gift's id";
            EXPECT_EQ(r["amount"], c.money);
            EXPECT_EQ(r["valueBefore"], money);
            EXPECT_EQ(r["valueAfter"], money + c.money);
        }
        EXPECT_TRUE(Shown(popup->currentDailyGift->received)) << what;
        CloseDaily();
    }
    // Four of the eight cases are doubled, and each of them plays one video to its end.
    EXPECT_EQ(Count("reward_request"), 4);
    EXPECT_EQ(Count("reward_complete"), 4);
    EXPECT_EQ(Records("\"adWhere\":\"dailygift_x2claim\"").size(), 4u);
}

TEST_F(GiftsTest, DayNineShowsTheSecondWeekAndSkippedDaysStayUnclaimed) {
    Open();
    // Sets the claimed mark directly, without a payment, so that the first tile of the second week
    // has something to show.
    DailyGiftHelper::SetRecivedDailyGift(8);
    MakeToday(9);
    DailyGiftPopup* popup = OpenDaily();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(TileNames(*popup),
              (std::vector<std::string>{"DAY 8", "DAY 9", "DAY 10", "DAY 11", "DAY 12", "DAY 13", "DAY 14"}));
    // The week begins at day 8, so day 9 is the tile at index 1.
    EXPECT_EQ(Today(*popup), std::vector<int>{1});
    EXPECT_TRUE(Shown(popup->gifts[0]->received));
    EXPECT_FALSE(Shown(popup->gifts[1]->received));
    CloseDaily();

    MakeToday(12);  // days 10 and 11 skipped
    popup = OpenDaily();
    // Day 12 is index 12 - 8 = 4 of the same week.
    EXPECT_EQ(Today(*popup), std::vector<int>{4});
    Seconds(3);
    Tap(popup->claimBtn);
    for (int day : {10, 11})
        EXPECT_FALSE(DailyGiftHelper::GetRecivedDailyGift(day)) << "a missed day is lost, never paid later";
    EXPECT_TRUE(DailyGiftHelper::GetRecivedDailyGift(12));
}

TEST_F(GiftsTest, AClockSetBackBeforeTheStartOffersNothingAndSaysWhy) {
    Open();
    // Day 0 puts the start at today and is reported as 0; day -3 puts it three days ahead and is
    // reported as -1. Neither is a day of the cycle, which begins at 1.
    for (int day : {0, -3}) {
        MakeToday(day);
        ASSERT_EQ(DailyGiftHelper::GetCurrentDayDailyGift(), day < 0 ? -1 : 0);
        DailyGiftPopup* popup = OpenDaily();
        ASSERT_NE(popup, nullptr);
        // Long enough for the plain claim to have appeared on a normal day, so its absence means
        // something.
        Seconds(3.5);
        EXPECT_FALSE(Shown(popup->claimBtn));
        EXPECT_FALSE(Shown(popup->claimBtnX2));
        EXPECT_EQ(TileNames(*popup).front(), "DAY 1") << "the first week shows, no day of it today";
        EXPECT_TRUE(Today(*popup).empty());
        CloseDaily();
    }
    // One warning for each of the two days tried.
    EXPECT_EQ(log.CountAt(engine::LogLevel::Warning, "lies before the calendar's start"), 2);
}

TEST_F(GiftsTest, WithNoVideoReadyTheDoubledClaimGoesThePlainOneStaysAndTheFreeGiftCountStands) {
    // Before Open, so the game boots with an ad source that has no video to give.
    UseAds(NoFill());
    Open();
    DailyGiftPopup* popup = OpenDaily();
    ASSERT_NE(popup, nullptr);
    Tap(popup->claimBtnX2);
    EXPECT_EQ(Count("reward_fail"), 1);
    // The button goes away once its request fails, leaving the plain claim as the way to take the
    // day's gift.
    EXPECT_FALSE(Shown(popup->claimBtnX2));
    Seconds(3);
    const int before = Money();
    Tap(popup->claimBtn);
    // The failed request did not use up the day: the plain amount is still paid in full.
    EXPECT_EQ(Money(), before + 200);
    CloseDaily();

    Tap(HomePanel::existing()->btnFreeGift);
    Seconds(0.5);
    FreeGiftItemUI* heal = FreeGiftPopup::instance()->freeGifts[kHeal].Get();
    const std::string count = Text(heal->currentValue);
    Tap(heal->videoButton);
    // The count runs on from the daily gift's failure, so this is the second.
    EXPECT_EQ(Count("reward_fail"), 2);
    EXPECT_EQ(Text(heal->currentValue), count);
    // Unlike the doubled claim, a free gift row keeps its button after a failure and can be tried
    // again.
    EXPECT_TRUE(Shown(heal->videoButton));
}

TEST_F(GiftsTest, APlainClaimWhileTheDoublingVideoPlaysIsTheDaysOnlyPayment) {
    // The engine is given a plain pointer, so the old system is taken out before the assignment
    // below destroys it. The new one then has to be handed to both the engine and the services.
    engine->RemoveSystem(ads.get());
    // The video runs for 6 s so that it outlasts the wait for the plain claim: tapped half a
    // second after opening, it still has about 3 s left when that button is pressed.
    ads = std::make_unique<SimulatedAdMediation>(
        SimulatedAdMediation::Options{.loadSeconds = 0.2f, .rewardedSeconds = 6});
    engine->AddSystem(ads.get());
    services.ads = ads.get();
    Open();
    DailyGiftPopup* popup = OpenDaily();
    ASSERT_NE(popup, nullptr);
    const int before = Money();
    Tap(popup->claimBtnX2);
    Seconds(3);
    ASSERT_TRUE(Shown(popup->claimBtn)) << "the plain claim shows while the video plays";
    Tap(popup->claimBtn);
    // Eight seconds after the doubled claim was tapped, so the 6 s video has ended and had its
    // chance to pay.
    Seconds(5);
    EXPECT_EQ(Count("reward_complete"), 1);
    EXPECT_EQ(Money(), before + 200) << "the day was paid plainly and not again when the video ended";
}

TEST_F(GiftsTest, TheFreeGiftHasARowPerSupportItemAndOneForTheGunsEachVideoAddsOne) {
    Open();
    Tap(HomePanel::existing()->btnFreeGift);
    Seconds(0.5);
    FreeGiftPopup* popup = FreeGiftPopup::instance();
    ASSERT_NE(popup, nullptr);
    const auto& supports = GlobalConfig::instance()->supportItems;
    // One row per support item in config order, then one last row for the guns, which share a
    // count.
    ASSERT_EQ(popup->freeGifts.size(), supports.size() + 1);
    GunItem& gun = GunsConfig::instance()->GetCurrentGun();
    FreeGiftItemUI* gunRow = popup->freeGifts.back().Get();
    EXPECT_EQ(gunRow->icon->sprite, gun.GetPreview());
    EXPECT_EQ(Text(gunRow->currentValue), std::to_string(gun.GetCount()));

    struct Case {
        FreeGiftItemUI* row;
        std::string placement;
    } cases[] = {{popup->freeGifts[kShield].Get(), "freegift_Shield"}, {gunRow, "freegift_" + gun.name}};
    EXPECT_EQ(Text(cases[0].row->currentValue), "2") << "a count never stored starts at 2";
    for (const Case& c : cases) {
        const int count = std::stoi(Text(c.row->currentValue));
        // The ad source loads one video at a time, so the second case needs a pause after the
        // first.
        Seconds(1);  // the next video loaded
        Tap(c.row->videoButton);
        // The row changes its number only when the video has paid, so the changed text marks the
        // end of the wait.
        ASSERT_TRUE(RunUntil([&] { return Text(c.row->currentValue) != std::to_string(count); }, 5))
            << c.placement;
        EXPECT_EQ(Text(c.row->currentValue), std::to_string(count + 1));
        // The shown number and the item's own count are checked apart, since a label could be
        // raised without the item.
        EXPECT_EQ(c.row->_data->GetCount(), count + 1);
        EXPECT_EQ(Records("\"adWhere\":\"" + c.placement + "\"").size(), 1u) << c.placement;
    }
    EXPECT_EQ(Count("reward_complete"), 2);
    Tap(popup->btnClose);
    EXPECT_TRUE(RunUntil([] { return !FreeGiftPopup::instance(); }, 1));
}

TEST_F(GiftsTest, EveryPressInTheShopAddsOneItemAtNoCost) {
    Open();
    Tap(HomePanel::existing()->btnShop);
    Seconds(0.5);
    ShopPopup* popup = ShopPopup::instance();
    ASSERT_NE(popup, nullptr);
    std::vector<SupportItemUI*> rows;
    const engine::Transform& content = popup->content->transform();
    // Children without a SupportItemUI are passed over, so other objects in the list do not shift
    // the rows.
    for (int i = 0; i < content.GetChildCount(); ++i)
        if (auto* row = content.GetChild(i)->gameObject().GetComponent<SupportItemUI>()) rows.push_back(row);
    ASSERT_EQ(rows.size(), GlobalConfig::instance()->supportItems.size());
    // The rows follow the order of the configured items, so the position constant works here too;
    // the name check below confirms it.
    SupportItemUI* armor = rows[kArmor];
    EXPECT_EQ(Text(armor->txtName), "Armor");
    const int money = Money(), before = Support(kArmor);
    for (int press = 1; press <= 3; ++press) {
        Tap(armor->btnAdd);
        // Checked after every press, so a press that adds nothing or adds twice is caught at once.
        EXPECT_EQ(Support(kArmor), before + press);
        EXPECT_EQ(Text(armor->txtCount), std::to_string(before + press));
    }
    EXPECT_EQ(Money(), money);
    Tap(popup->btnClose);
    EXPECT_TRUE(RunUntil([] { return !ShopPopup::instance(); }, 1));
}

TEST_F(GiftsTest, TheBackKeyClosesEachGiftPopupAndAsksNothingElse) {
    Open();
    // Pointers to members let one loop body press each button; the panel itself is looked up again
    // on each pass.
    for (engine::Ref<engine::Button> HomePanel::*button :
         {&HomePanel::btnDailyGift, &HomePanel::btnFreeGift, &HomePanel::btnShop}) {
        Tap(HomePanel::existing()->*button);
        Seconds(0.5);
        // The key is only queued here; the frames run by the next wait deliver it and let the
        // popup close.
        engine::Input::QueueKeyTap(engine::Key::Escape);
        Seconds(0.5);
        EXPECT_FALSE(DailyGiftPopup::instance() || FreeGiftPopup::instance() || ShopPopup::instance())
            << (HomePanel::existing()->*button)->gameObject().GetName() << "'s popup stayed";
        // A key that closed the popup and was then handled again by the home screen would bring
        // this one up.
        EXPECT_FALSE(ExitPopUp::instance()) << "one back key closes one popup, nothing more";
    }
}

}  // namespace
}  // namespace ingametest
