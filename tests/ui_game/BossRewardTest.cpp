// The end of a stage: the boss reward pays its base by itself, offers three times more for a video, and
// no thanks leads through the rating popup into the next stage.
#include "InGameFixture.h"
#include "game/core/DataHelper.h"
#include "game/ui/game/BossRewardPopup.h"
#include "game/ui/game/TopBarManager.h"
#include "game/ui/home/RateUsPopup.h"
#include "game/util/Extensions.h"

using namespace game;

namespace ingametest {
namespace {

// Wins the last level of stage 0 and checks what the reward popup pays, when its buttons appear
// and where declining leads. Both tests begin with OpenReward and then step time, so waits add up:
// each Seconds call starts where the previous one ended. Purse snapshots are compared whole, so a
// wrong change in any of the three counts fails the test.
class BossRewardTest : public InGameTest {
protected:
    struct Purse {
        int heals, guns, money;
        bool operator==(const Purse&) const = default;
    };
    static Purse Now() {
        UserData& user = DataManager::instance()->userData;
        return {DataHelper::GetInt(user.items, "SupportItemItemCount_1", 2),
                DataHelper::GetInt(user.items, "GunItem", 2), user.Currency};
    }
    /// Wins the stage's last level and waits for the reward popup.
    BossRewardPopup* OpenReward() {
        StartAt(0, 2);
        Boot();
        Play();
        WinLevel();
        // ASSERT_TRUE needs a function returning void, so a timeout here only records a failure
        // and the function goes on to return null.
        EXPECT_TRUE(RunUntil([] { return BossRewardPopup::instance() != nullptr; }, 6));
        return BossRewardPopup::instance();
    }
};

TEST_F(BossRewardTest, PaysByItselfThenOffersTheVideoAndNoThanksLast) {
    BossRewardPopup* popup = OpenReward();
    ASSERT_NE(popup, nullptr);
    // Must be read before the popup's first payment, half a second in; later it would already
    // contain the reward.
    const Purse before = Now();
    Seconds(0.45);
    EXPECT_EQ(Now(), before) << "half a second first";
    Seconds(0.1);
    EXPECT_EQ(Now(), (Purse{before.heals + 1, before.guns + 1, before.money + 1000}));
    EXPECT_FALSE(Shown(popup->btnVideo)) << "the pictures' pulses come first";
    ASSERT_TRUE(RunUntil([popup] { return Shown(popup->btnVideo); }, 2));
    // The two waits bracket the moment: still hidden 1.2 s after the video button was seen, shown
    // by 1.3 s.
    Seconds(1.2);
    EXPECT_FALSE(Shown(popup->btnNoThanks));
    Seconds(0.1);
    EXPECT_TRUE(Shown(popup->btnNoThanks));

    // Already holds the first payment, so the video's share is measured alone: money that began at
    // 500 is 1500 here and 4500 after the video.
    const Purse base = Now();
    Tap(popup->btnVideo);
    ASSERT_TRUE(RunUntil([this] { return Count("reward_complete") == 1; }, 5));
    EXPECT_EQ(Now(), (Purse{base.heals + 2, base.guns + 2, base.money + 3000}));
    EXPECT_EQ(analytics.events.back().name, "reward_complete");
    Seconds(1);  // the money counts up
    EXPECT_EQ(Text(TopBarManager::existing()->txtCurrency), Extensions::ToFormattedString(base.money + 3000));
}

TEST_F(BossRewardTest, NoThanksGoesThroughTheRatingIntoTheNextStage) {
    BossRewardPopup* popup = OpenReward();
    ASSERT_TRUE(RunUntil([popup] { return Shown(popup->btnNoThanks); }, 5));
    Tap(popup->btnNoThanks);
    ASSERT_TRUE(RunUntil([] { return RateUsPopup::instance() != nullptr; }, 2));
    RateUsPopup* rate = RateUsPopup::instance();
    EXPECT_FALSE(Shown(rate->btnRate)) << "a star first";
    Seconds(2);  // the stars spring up
    // Buttons count from 0 and stars from 1, so index 2 gives three stars.
    Tap(rate->buttons[2]);
    EXPECT_EQ(rate->star, 3);
    Tap(rate->btnRate);
    EXPECT_EQ(Text(rate->txtTitle), "Thank you for rating!");
    EXPECT_EQ(RateUsPopup::RateNum(), 1);
    Seconds(1.9);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().GetName(), "Game0") << "two seconds first";
    ASSERT_TRUE(RunUntil([] { return Waiting(); }, 5));
    EXPECT_EQ(engine::SceneManager::GetActiveScene().GetName(), "Game1");
    // Progress rolls over from stage 0, level 2 to stage 1, level 0.
    EXPECT_EQ(Progress().CurrentStage, 1);
    EXPECT_EQ(Progress().CurrentLevelOnStage, 0);
}

}  // namespace
}  // namespace ingametest
