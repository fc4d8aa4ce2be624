// The gun and heal buttons: a use with a count above 0, the video badge at 0, the cool-down, the bullet
// count, and one use per tap however often a button was set up.
#include "InGameFixture.h"
#include "game/core/DataHelper.h"
#include "game/gameplay/GunsConfig.h"
#include "game/ui/game/OnGameGunUI.h"
#include "game/ui/game/OnGameHealthUI.h"

using namespace game;

namespace ingametest {
namespace {

// Drives the gun and heal buttons as a player would: PlayWithHeals puts a heal count into the
// save, boots, starts play and returns the heal button once its set-up is done. The tests then tap
// and compare what has to move together: the count in the live user data, the look of the button,
// and the player's health or the gun's bullets. The save and the choice of ad network have to be
// in place before the boot.
constexpr const char* kHealKey = "SupportItemItemCount_1";

class ItemButtonsTest : public InGameTest {
protected:
    /// Boots with `heals` heal charges stored, plays, and waits for the buttons' set-up.
    OnGameHealthUI& PlayWithHeals(int heals) {
        // StartAt writes a whole new save, so it has to come before the heal count, which it would
        // otherwise wipe. Loading that save again keeps its stage and level while the one count
        // changes.
        StartAt(0, 1);
        game::UserData user;
        game::UserData::Load(user, dir);
        DataHelper::SetInt(user.items, kHealKey, heals);
        EXPECT_TRUE(user.Save(dir));
        Boot();
        Play();
        OnGameHealthUI& heal = *Panel()->healthItemUI;
        EXPECT_FALSE(heal.isSetup) << "the set-up look grows in first";
        Seconds(2.1);
        EXPECT_TRUE(heal.isSetup);
        return heal;
    }
    // Reads the running game's data, not the save file; a key that was never stored counts as 2.
    static int Heals() { return DataHelper::GetInt(DataManager::instance()->userData.items, kHealKey, 2); }
    static PlayerController& Player() { return *PlayerController::existing(); }
};

TEST_F(ItemButtonsTest, TheLastChargeIsUsedAndTheBadgeTurnsToVideoAndTheCoolDownIgnoresTaps) {
    OnGameHealthUI& heal = PlayWithHeals(1);
    Player().health = 1;
    EXPECT_EQ(Text(heal.txtCount), "1");
    EXPECT_FALSE(Shown(heal.imgVideo));
    Tap(heal.btnActive);
    EXPECT_EQ(Heals(), 0);
    EXPECT_EQ(Player().health, 2);
    EXPECT_FALSE(Shown(heal.txtCount));
    EXPECT_TRUE(Shown(heal.imgVideo));
    EXPECT_TRUE(heal.isUsing);
    EXPECT_TRUE(Shown(heal.imgCountDown));
    const float fill = heal.imgCountDown->fillAmount();
    Seconds(1);
    EXPECT_LT(heal.imgCountDown->fillAmount(), fill);
    Tap(heal.btnActive);  // during the cool-down: only the click sound
    EXPECT_EQ(Count("reward_ads_heal"), 0);
    // Together with the second above and the frame each tap takes, this runs just past 5 s.
    Seconds(4.1);  // the heal's 5 s cool-down
    EXPECT_FALSE(heal.isUsing);
    EXPECT_FALSE(Shown(heal.imgCountDown));
}

TEST_F(ItemButtonsTest, AtZeroAWatchedVideoAddsAChargeAndUsesItAtOnce) {
    OnGameHealthUI& heal = PlayWithHeals(0);
    Player().health = 1;
    ASSERT_TRUE(Shown(heal.imgVideo));
    Tap(heal.btnActive);
    ASSERT_EQ(Count("reward_ads_heal"), 1);
    EXPECT_EQ(analytics.events.back().Int("stage"), 0);
    EXPECT_EQ(analytics.events.back().Int("level"), 1);
    ASSERT_TRUE(RunUntil([&heal] { return heal.isUsing; }, 5)) << "the video's end";
    EXPECT_EQ(Heals(), 0) << "one charge added and used";
    EXPECT_EQ(Player().health, 2);
}

TEST_F(ItemButtonsTest, WithoutAVideoTheBadgeStaysAndNothingIsGranted) {
    UseAds(NoFill());
    OnGameHealthUI& heal = PlayWithHeals(0);
    Tap(heal.btnActive);
    EXPECT_EQ(Count("reward_ads_heal"), 1);
    const auto& params = analytics.events.back().params;
    EXPECT_TRUE(std::any_of(params.begin(), params.end(), [](const AnalyticsParameter& p) {
        return p.name == "result" && p == AnalyticsParameter{"result", std::string("False")};
    })) << "the request answered at once";
    // Longer than the 0.2 s load and the 3 s video together, so a late grant would show up below.
    Seconds(4);
    EXPECT_EQ(Heals(), 0);
    EXPECT_TRUE(Shown(heal.imgVideo));
    EXPECT_FALSE(heal.isUsing);
}

TEST_F(ItemButtonsTest, TwoSetUpsStillUseOneChargePerTap) {
    OnGameHealthUI& heal = PlayWithHeals(2);
    // If a second set-up added a second click handler, one tap would take both charges, 2 to 0
    // instead of 2 to 1.
    heal.Setup();
    Seconds(2.1);
    Player().health = 1;
    Tap(heal.btnActive);
    EXPECT_EQ(Heals(), 1);
}

TEST_F(ItemButtonsTest, ShotsCountTheBulletsDownAndAGunChargeRefillsThem) {
    PlayWithHeals(2);
    OnGameGunUI& gun = *Panel()->gunItemUI;
    ASSERT_TRUE(Shown(gun.btnActive)) << "the gun button comes with play";
    const int cartridge = GunsConfig::instance()->GetCurrentGun().cartridge;
    EXPECT_EQ(Text(gun.txtNumberBullet), std::to_string(cartridge));
    // Called on the panel directly, so exactly two shots are counted, without aiming or timing.
    Panel()->GunFire();
    Panel()->GunFire();
    EXPECT_EQ(Text(gun.txtNumberBullet), std::to_string(cartridge - 2));
    const int charges = gun.itemCount;
    Tap(gun.btnActive);
    EXPECT_EQ(gun.itemCount, charges - 1);
    EXPECT_EQ(Text(gun.txtNumberBullet), std::to_string(cartridge));
}

}  // namespace
}  // namespace ingametest
