// A lost level: the continue popup 0.5 s after the loss, the free choice 1.6 s after the popup, a revival
// for a watched video (play resumes at the next tap), and a restart of the same level otherwise.
#include "InGameFixture.h"
#include "game/ui/game/ContinuePopup.h"

using namespace game;

namespace ingametest {
namespace {

class ContinueTest : public InGameTest {
protected:
    void LoseLevel() {
        StartAt(0, 1);
        Boot();
        Play();
        Die();
    }
    /// Steps until the lost level waits for its tap again; the number of level preparations it took.
    int RestartedPrepares(int before) {
        EXPECT_TRUE(RunUntil([] { return ContinuePopup::instance() == nullptr && Waiting(); }, 8));
        return Count("game_prepare") - before;
    }
};

TEST_F(ContinueTest, OpensHalfASecondAfterTheLossAndOffersNoThanksLast) {
    LoseLevel();
    const double lost = engine::Time::time();
    ASSERT_TRUE(RunUntil([] { return ContinuePopup::instance() != nullptr; }, 2));
    EXPECT_NEAR(engine::Time::time() - lost, 0.5, 0.04);
    ContinuePopup* popup = ContinuePopup::instance();
    EXPECT_FALSE(Shown(popup->btnContinue));
    EXPECT_FALSE(Shown(popup->btnNoThank));
    Seconds(0.55);
    EXPECT_TRUE(Shown(popup->btnContinue));
    EXPECT_FALSE(Shown(popup->btnNoThank));
    Seconds(1.0);  // 1.55 s after the popup
    EXPECT_FALSE(Shown(popup->btnNoThank));
    Seconds(0.1);
    EXPECT_TRUE(Shown(popup->btnNoThank));
}

TEST_F(ContinueTest, AWatchedVideoRevivesAndPlayResumesOnlyAtTheTap) {
    LoseLevel();
    Seconds(1.2);
    const int level = Progress().CurrentLevelOnStage;
    Tap(ContinuePopup::instance()->btnContinue);
    EXPECT_EQ(Count("reward_request"), 1);
    Seconds(2);  // the video plays
    EXPECT_EQ(State(), GAME_STATE::GAME_OVER) << "nothing before the video's end";
    ASSERT_TRUE(RunUntil([this] { return State() == GAME_STATE::GAME_REVIVAL; }, 3));
    EXPECT_EQ(Count("reward_complete"), 1);
    Seconds(0.5);
    EXPECT_EQ(ContinuePopup::instance(), nullptr) << "closed by the revival";
    EXPECT_TRUE(Shown(Panel()->btnHowToPlay));
    Seconds(2);
    EXPECT_EQ(State(), GAME_STATE::GAME_REVIVAL) << "the player taps to go on";
    Play();
    EXPECT_EQ(Progress().CurrentLevelOnStage, level);
    EXPECT_EQ(PlayerController::existing()->health, PlayerController::existing()->characterData.maxHealth);

    Seconds(3);  // the revival's shelter from hits
    Die();       // a second loss in the same run opens the popup again
    Seconds(0.6);
    EXPECT_NE(ContinuePopup::instance(), nullptr);
}

TEST_F(ContinueTest, WithoutAVideoContinueRestartsTheSameLevelAtOnce) {
    UseAds(NoFill());
    LoseLevel();
    const int prepares = Count("game_prepare");
    Seconds(1.2);
    Tap(ContinuePopup::instance()->btnContinue);
    EXPECT_EQ(Count("reward_fail"), 1);
    EXPECT_EQ(Count("inter_request"), 0) << "no interstitial on this road";
    EXPECT_EQ(RestartedPrepares(prepares), 1);
    EXPECT_EQ(Progress().CurrentLevelOnStage, 1);
}

TEST_F(ContinueTest, NoThanksRestartsBehindAnInterstitial) {
    LoseLevel();
    const int prepares = Count("game_prepare");
    Seconds(2.3);
    Tap(ContinuePopup::instance()->btnNoThank);
    EXPECT_EQ(Count("inter_request"), 1);
    Seconds(1);
    EXPECT_EQ(Count("game_prepare"), prepares) << "the interstitial plays first";
    EXPECT_EQ(RestartedPrepares(prepares), 1);
    EXPECT_EQ(Count("inter_close"), 1);
    EXPECT_EQ(attribution.events.front(), "af_ad_opened_fullscreen");
    EXPECT_EQ(Progress().CurrentLevelOnStage, 1);
}

}  // namespace
}  // namespace ingametest
