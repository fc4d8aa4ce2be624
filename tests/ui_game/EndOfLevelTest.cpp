// The road of a won level: 1.5 s after the win the interstitial is asked for, and whatever the ad network
// does (fills and plays, has nothing, fails to show) the road goes on exactly once: to the boss reward at
// a stage's end, to the unlock popup while a character is locked, to the next level otherwise.
#include "InGameFixture.h"
#include "game/catalogue/GlobalConfig.h"
#include "game/ui/game/BossRewardPopup.h"
#include "game/ui/home/UnlockCharacterPopup.h"

using namespace game;

namespace ingametest {
namespace {

enum class Ad { Filled, NotFilled, FailedToShow };
enum class Road { BossReward, Unlock, NextLevel };

struct Case {
    Ad ad;
    Road road;
};

std::string Name(const ::testing::TestParamInfo<Case>& info) {
    const char* ad[] = {"Filled", "NotFilled", "FailedToShow"};
    const char* road[] = {"BossReward", "Unlock", "NextLevel"};
    return std::string(ad[static_cast<int>(info.param.ad)]) + "_" + road[static_cast<int>(info.param.road)];
}

template <class T>
int LiveCount() {
    return static_cast<int>(engine::FindObjectsOfType<T>().size());
}

class EndOfLevelTest : public InGameTest, public ::testing::WithParamInterface<Case> {};

TEST_P(EndOfLevelTest, TheRoadGoesOnOnceWhateverTheAd) {
    const Case c = GetParam();
    if (c.ad == Ad::NotFilled) UseAds(NoFill());
    if (c.ad == Ad::FailedToShow) ads->ScriptOutcomes({SimulatedAdOutcome::FailedToShow});
    // Stage 0 has three levels: its third ends the stage.
    StartAt(0, c.road == Road::BossReward ? 2 : 1);
    Boot();
    if (c.road == Road::NextLevel)
        for (CharacterItem& character : GlobalConfig::instance()->characters)
            character.type = SHOP_STATUS::OPEN;
    const int prepares = Count("game_prepare");
    Play();
    WinLevel();
    EXPECT_EQ(Count("inter_request"), 1) << "asked for at once";
    Seconds(1.4);
    EXPECT_TRUE(attribution.events.empty()) << "the interstitial waits 1.5 s";
    EXPECT_EQ(Count("inter_close") + Count("inter_fail"), 0);
    Seconds(6);  // the ad (2 s) and whatever follows it

    if (c.ad == Ad::Filled) {
        EXPECT_EQ(attribution.events,
                  (std::vector<std::string>{"af_ad_opened_fullscreen", "af_ad_complete_fullscreen"}));
    } else {
        EXPECT_TRUE(std::find(attribution.events.begin(), attribution.events.end(),
                              "af_ad_opened_fullscreen") == attribution.events.end());
    }
    EXPECT_EQ(Count("inter_close"), c.ad == Ad::NotFilled ? 0 : 1);
    EXPECT_EQ(Count("inter_fail"), c.ad == Ad::NotFilled ? 1 : 0);
    EXPECT_EQ(LiveCount<BossRewardPopup>(), c.road == Road::BossReward ? 1 : 0);
    EXPECT_EQ(LiveCount<UnlockCharacterPopup>(), c.road == Road::Unlock ? 1 : 0);
    if (c.road == Road::Unlock) {
        EXPECT_EQ(GlobalConfig::instance()->unlockCharacterID, 1) << "the first locked one";
    }
    if (c.road == Road::NextLevel) {
        EXPECT_EQ(GlobalConfig::instance()->unlockCharacterID, GamePanel::kNoUnlock);
        EXPECT_EQ(Count("game_prepare"), prepares + 1) << "the next level, once";
        EXPECT_TRUE(Waiting());
        EXPECT_EQ(Progress().CurrentLevelOnStage, 2);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryAdOutcome, EndOfLevelTest,
                         ::testing::ValuesIn(std::vector<Case>{
                             {Ad::Filled, Road::BossReward},
                             {Ad::Filled, Road::Unlock},
                             {Ad::Filled, Road::NextLevel},
                             {Ad::NotFilled, Road::BossReward},
                             {Ad::NotFilled, Road::Unlock},
                             {Ad::NotFilled, Road::NextLevel},
                             {Ad::FailedToShow, Road::BossReward},
                             {Ad::FailedToShow, Road::Unlock},
                             {Ad::FailedToShow, Road::NextLevel},
                         }),
                         Name);

class UnlockMoneyTest : public InGameTest {};

// The unlock popup's get-money action pays a hundred coins once a visit, and the choices stay to be made.
TEST_F(UnlockMoneyTest, TheUnlockPopupsGetMoneyPaysOnceAVisit) {
    UseAds(NoFill());
    StartAt(0, 1, 1000);
    Boot();
    Play();
    WinLevel();
    ASSERT_TRUE(RunUntil([] { return UnlockCharacterPopup::instance() != nullptr; }, 8));
    UnlockCharacterPopup* popup = UnlockCharacterPopup::instance();
    ASSERT_TRUE(RunUntil([&] { return Shown(popup->btnGetMoney); }, 5)) << "offered with the choices";
    Tap(popup->btnGetMoney);
    EXPECT_EQ(DataManager::instance()->userData.Currency, 1100);
    EXPECT_FALSE(Shown(popup->btnGetMoney));
    popup->OnButtonGetMoneyClicked();
    EXPECT_EQ(DataManager::instance()->userData.Currency, 1100) << "once a visit";
    Seconds(1.2);
    EXPECT_TRUE(Shown(popup->btnClose)) << "the choices are still there";
    EXPECT_TRUE(Shown(popup->btnVideo));
}

}  // namespace
}  // namespace ingametest
