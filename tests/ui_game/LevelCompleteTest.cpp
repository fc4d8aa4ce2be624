// The moments around play: a won level shows "LEVEL COMPLETE" with the coins it earned counting up during
// the wait before the road on, and the disguise is a button of its own, offered at a start in the first
// stages, with the icon of what the stage's disguise is, that disguises the player once and is gone.
#include "InGameFixture.h"
#include "game/catalogue/GlobalConfig.h"
#include "game/gameplay/PlayerSkillController.h"
#include "game/ui/game/LevelCompleteBanner.h"
#include "game/ui/game/OnGameTransformUI.h"
#include "game/visuals/IconLooks.h"

using namespace game;

namespace ingametest {
namespace {

class LevelCompleteTest : public InGameTest {};

TEST_F(LevelCompleteTest, AWinCountsUpTheCoinsEarnedBeforeTheRoadGoesOn) {
    StartAt(0, 1, 1000);
    Boot();
    for (CharacterItem& character : GlobalConfig::instance()->characters)
        character.type = SHOP_STATUS::OPEN;
    const engine::Ref<LevelCompleteBanner> banner = Panel()->levelComplete;
    ASSERT_TRUE(banner);
    EXPECT_FALSE(Shown(banner->content)) << "nothing before the win";
    Play();
    // A heal bought in the pause popup, then coins picked up: the win counts what came in.
    DataManager::instance()->userData.Currency -= 500;
    Frames(1);
    DataManager::instance()->userData.Currency += 70;
    WinLevel();
    EXPECT_TRUE(Shown(banner->content));
    EXPECT_EQ(Text(banner->txtCoins), "+0");
    Seconds(0.8);
    const int midway = std::stoi(Text(banner->txtCoins).substr(1));
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 70) << "counting, not there at once";
    Seconds(0.65);
    EXPECT_EQ(Text(banner->txtCoins), "+70") << "the whole sum before the interstitial";
    ASSERT_TRUE(RunUntil([] { return Waiting(); }, 10));
    EXPECT_FALSE(Shown(Panel()->levelComplete->content)) << "the next level starts clean";
}

TEST_F(LevelCompleteTest, TheCountNeverShowsMoreThanWasEarnedNorLessThanNothing) {
    const struct {
        int earned;
        float elapsed;
        int shown;
    } cases[] = {{100, -1, 0}, {100, 0, 0}, {100, 0.5f, 50}, {100, 5, 100}, {-30, 0.5f, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(LevelCompleteBanner::CoinsShown(c.earned, c.elapsed * LevelCompleteBanner::kCountSeconds),
                  c.shown)
            << c.earned << " at " << c.elapsed;
}

TEST_F(LevelCompleteTest, TheTransformButtonDisguisesOnceWithTheStagesDisguiseIcon) {
    StartAt(1, 0);  // a market stage: its disguise is a crate in the stalls' colours
    Boot();
    const engine::Ref<OnGameTransformUI> button = Panel()->transformItemUI;
    ASSERT_TRUE(button);
    EXPECT_FALSE(Shown(button)) << "hidden until play";
    Play();
    ASSERT_TRUE(Shown(button)) << "offered at the start of a first-stage level";
    const StageTheme& theme = gametest::ShippedContent().ThemeOf(1);
    ASSERT_EQ(theme.disguise, DisguiseKind::Crate);
    EXPECT_EQ(button->imgIcon->sprite, IconLooks::DisguiseIcon(theme));
    Tap(button->btnActive);
    EXPECT_TRUE(PlayerController::existing()->playerSkillController->isSpecialTransform);
    EXPECT_FALSE(Shown(button)) << "used for the stage";
    EXPECT_TRUE(DataManager::instance()->userData.isActiveTransformSkill);
}

TEST_F(LevelCompleteTest, TheFirstLevelTeachesTheConesAndTheDisguise) {
    StartAt(0, 0);
    Boot();
    EXPECT_TRUE(Shown(Panel()->coneHint)) << "on the start screen";
    Play();
    EXPECT_FALSE(Shown(Panel()->coneHint)) << "gone with the start screen";
    EXPECT_TRUE(Shown(Panel()->disguiseHint)) << "over the transform button";
    EXPECT_EQ(Text(Panel()->disguiseHint->GetComponentInChildren<engine::Text>()), "Hide as a barrel!")
        << "the first stage's disguise";
    Tap(Panel()->transformItemUI->btnActive);
    EXPECT_FALSE(Shown(Panel()->disguiseHint)) << "learnt";
}

TEST_F(LevelCompleteTest, LaterLevelsGiveNoLessons) {
    StartAt(0, 1);
    Boot();
    EXPECT_FALSE(Shown(Panel()->coneHint));
    Play();
    EXPECT_FALSE(Shown(Panel()->disguiseHint));
}

TEST_F(LevelCompleteTest, FromTheThirdStageNoTransformIsOffered) {
    StartAt(2, 0);
    Boot();
    Play();
    EXPECT_FALSE(Shown(Panel()->transformItemUI));
}

}  // namespace
}  // namespace ingametest
