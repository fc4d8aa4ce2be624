// The pause popup: game time stops half a second after the pause button, every way out starts it again,
// and the item rows sell a charge for 500 money or give one for a video.
#include "InGameFixture.h"
#include "game/core/DataHelper.h"
#include "game/ui/game/OnGameHealthUI.h"
#include "game/ui/game/PausePopup.h"
#include "game/ui/game/PauseSupportItemUI.h"
#include "game/ui/game/TopBarManager.h"

using namespace game;

namespace ingametest {
namespace {

// Walks through the pause popup: Pause() starts play, taps the pause button and leaves the popup
// open, and each test goes on from there. The parameterised test leaves by one of these ways and
// compares the time scale and the game clock before, during and after the stop. The other tests
// disturb the popup's slides with falling enemies, or use its item rows and switches and read the
// result from the live user data as well as from the labels. StartAt and Boot have to run before
// Pause().
enum class WayOut { Continue, ContinueAtOnce, Retry, Home };

class PauseTest : public InGameTest, public ::testing::WithParamInterface<WayOut> {
protected:
    void Pause() {
        Play();
        Tap(TopBarManager::existing()->btnPause);
        ASSERT_EQ(State(), GAME_STATE::GAME_PAUSE);
        ASSERT_NE(PausePopup::instance(), nullptr);
    }
    // The default of 2 matches what the popup shows for a save that never stored this count.
    static int HealCount() {
        return DataHelper::GetInt(DataManager::instance()->userData.items, "SupportItemItemCount_1", 2);
    }
};

TEST_P(PauseTest, TimeStopsAfterHalfASecondAndTheWayOutStartsItAgain) {
    StartAt(0, 1);
    Boot();
    Pause();
    PausePopup* popup = PausePopup::instance();
    // The tap comes at about 0.2 s, before the stop is due at 0.5 s. The full second afterwards
    // runs past that moment, so a stop still pending would be caught.
    if (GetParam() == WayOut::ContinueAtOnce) {
        Seconds(0.2);
        Tap(popup->btnContinue);
        Seconds(1);
        EXPECT_EQ(engine::Time::timeScale(), 1) << "a quick return must not leave the game frozen";
        EXPECT_EQ(State(), GAME_STATE::GAME_PLAY);
        return;
    }
    // Brackets the half second: still running at about 0.4 s, stopped at about 0.6 s.
    Seconds(0.4);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    Seconds(0.2);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    // Frames are still stepped while the scale is 0; only the game clock must stand still.
    const double frozen = engine::Time::time();
    Seconds(1);
    EXPECT_EQ(engine::Time::time(), frozen);
    switch (GetParam()) {
        case WayOut::Continue:
            Tap(popup->btnContinue);
            EXPECT_EQ(State(), GAME_STATE::GAME_PLAY);
            Seconds(0.5);
            EXPECT_EQ(PausePopup::instance(), nullptr);
            EXPECT_TRUE(Shown(TopBarManager::existing()->btnPause));
            break;
        case WayOut::Retry: {
            // Compared as a difference, because the boot has already prepared the level once.
            const int prepares = Count("game_prepare");
            Tap(popup->btnRetry);
            ASSERT_TRUE(RunUntil([] { return Waiting(); }, 5));
            EXPECT_EQ(Count("game_prepare"), prepares + 1);
            EXPECT_EQ(Progress().CurrentLevelOnStage, 1);
            break;
        }
        case WayOut::Home:
            Tap(popup->btnHome);
            Seconds(3);
            EXPECT_EQ(engine::SceneManager::GetActiveScene().GetName(), "Home");
            break;
        default:
            break;
    }
    // Reached by Continue, Retry and Home alike, so a new way out that falls through the switch is
    // held to this too.
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_GT(engine::Time::time(), frozen);
}

INSTANTIATE_TEST_SUITE_P(EveryWayOut, PauseTest,
                         ::testing::Values(WayOut::Continue, WayOut::ContinueAtOnce, WayOut::Retry,
                                           WayOut::Home));

// An enemy's fall stops every tween of the game, the popup's slides too.
TEST_F(PauseTest, AnEnemyFallingWhileThePopupSlidesInOrOutLeavesItUsable) {
    StartAt(1, 1);  // three enemies
    Boot();
    Pause();
    // The size check guards each fall: the death of the last enemy would win the level, and the
    // state checked at the end would no longer be GAME_PLAY. A failed ASSERT leaves only this
    // lambda, not the test.
    const auto fall = [] {
        game::LevelController* level = game::LevelController::Existing();
        ASSERT_GT(level->enemies.size(), 1u) << "the level must go on";
        level->enemies.front()->EnemyDie(level->enemies.front()->transform().GetPosition());
    };
    // Three frames are about 0.05 s, so the fall lands in the middle of the slide.
    Frames(3);
    fall();
    Seconds(1);
    PausePopup* popup = PausePopup::instance();
    EXPECT_EQ(popup->window->transform().GetLocalScale(), engine::Vec3::One()) << "cut short on its way in";
    Tap(popup->btnContinue);
    Frames(3);
    fall();
    Seconds(0.5);
    EXPECT_EQ(PausePopup::instance(), nullptr) << "cut short on its way out";
    EXPECT_EQ(State(), GAME_STATE::GAME_PLAY);
}

// Inherits the parameter interface but is used with TEST_F alone, so GetParam() must not be called
// in these tests.
class PauseRowsTest : public PauseTest {};

TEST_F(PauseRowsTest, ExactlyEnoughMoneyBuysOneChargeAndTheBarShowsItAtOnce) {
    StartAt(0, 1, 500);
    Boot();
    Pause();
    PauseSupportItemUI* heal = PausePopup::instance()->healItem.Get();
    EXPECT_EQ(Text(heal->txtCount), "2");
    Tap(heal->btnBuy);
    EXPECT_EQ(HealCount(), 3);
    EXPECT_EQ(DataManager::instance()->userData.Currency, 0);
    EXPECT_EQ(Text(heal->txtCount), "3");
    EXPECT_EQ(Text(TopBarManager::existing()->txtCurrency), "0");
    EXPECT_EQ(Text(Panel()->healthItemUI->txtCount), "3") << "the heal button follows";
    Tap(heal->btnBuy);
    EXPECT_EQ(HealCount(), 3) << "no money, no charge";
    // Lets the delayed stop happen first, so the popup has to slide away from a game whose time
    // stands still.
    Seconds(1);
    Tap(PausePopup::instance()->btnContinue);
    Seconds(0.5);
    EXPECT_EQ(PausePopup::instance(), nullptr) << "the popup slides away after a purchase too";
}

TEST_F(PauseRowsTest, AWatchedVideoGivesTheRowOneCharge) {
    StartAt(0, 1);
    Boot();
    Pause();
    PauseSupportItemUI* shield = PausePopup::instance()->shieldItem.Get();
    Tap(shield->btnVideo);
    EXPECT_EQ(Count("reward_request"), 1);
    // The 3 s video outlasts the half second before the stop, so it has to end while game time is
    // frozen. RunUntil counts frames, not game time, and so still reaches its limit.
    ASSERT_TRUE(RunUntil([this] { return Count("reward_complete") == 1; }, 5));
    EXPECT_EQ(Text(shield->txtCount), "3");
    EXPECT_EQ(DataManager::instance()->userData.Currency, 1000) << "a video costs no money";
}

TEST_F(PauseRowsTest, SwitchesFlipTheStoredSettingsAndTwiceRestoresThem) {
    StartAt(0, 1);
    Boot();
    Pause();
    PausePopup* popup = PausePopup::instance();
    // A reference into the live data, so each flip is visible here without reading it again.
    SettingData& settings = DataManager::instance()->globalData.setting;
    ASSERT_TRUE(settings.isMusicOn && Shown(popup->goMusicOn));
    Tap(popup->btnMusic);
    EXPECT_FALSE(settings.isMusicOn);
    EXPECT_FALSE(Shown(popup->goMusicOn));
    Tap(popup->btnMusic);
    EXPECT_TRUE(settings.isMusicOn);
    Tap(popup->btnVibrate);
    EXPECT_FALSE(settings.isVibrate);
    EXPECT_TRUE(settings.isSoundOn);
}

}  // namespace
}  // namespace ingametest
