// The level controller (the count shown, completion once and never after a death, a trial level going
// home), coins, and the lighting chosen by weight.
#include <gtest/gtest.h>

#include "GameplayFixture.h"
#include "game/gameplay/CoinObject.h"
#include "game/gameplay/IGamePanel.h"
#include "game/gameplay/ITopBarManager.h"
#include "game/gameplay/LightManager.h"
#include "support/AllocationCounter.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using game::GAME_STATE;

/// Stands in for the game panel and the top bar: remembers what gameplay told them.
struct Hud : engine::Component, game::IGamePanel, game::ITopBarManager {
    // The calls in order, as count and arrow timer. Tests compare the whole history, so an extra
    // or a missing call fails too.
    std::vector<std::pair<int, int>> counts;
    int moneyEffects = 0, currencyTexts = 0;
    void UpdateCountZombieText(int count, int arrowTimer) override { counts.emplace_back(count, arrowTimer); }
    void GunFire() override {}
    // Adding the comparison counts a call at full scale as 1 and one at another scale as 0.
    void MoneyEffect(Vec3, Vec3 scale) override { moneyEffects += scale == Vec3::One(); }
    void UpdateCurrencyText(bool countEffect) override { currencyTexts += countEffect; }
};

// The fixture adds a recording display to the stage's world. Tests place a level, run it and kill
// its enemies by name, then compare what the display was told with the session's state and the
// stored progress.
class Level : public gameplaytest::GameplayTest {
protected:
    Hud* hud = nullptr;
    void SetUp() override {
        GameplayTest::SetUp();
        // The display must exist before a level is placed, because placing one already reports its
        // first count.
        hud = GameObject::Create("hud")->AddComponent<Hud>();
    }
    game::LevelController* ThreeGuards() {
        game::LevelMap map = gameplaytest::Room();
        // The guards stand at x 4, 9 and 14 and are named "enemy 1" to "enemy 3", the names the
        // tests look them up by.
        for (int i = 0; i < 3; ++i)
            map.enemies.push_back(gameplaytest::Guard(i + 1, {4.0f + 5 * i, 0, 15}, 0));
        return Place(map);
    }
};

TEST_F(Level, TheCountFollowsEachDeathAndTheLastCompletesTheLevelOnce) {
    game::LevelController* level = ThreeGuards();
    // This first report comes from placing the level, before the run is prepared or started.
    EXPECT_EQ(hud->counts, (std::vector<std::pair<int, int>>{{3, -10000}}));
    session->GamePrepare();
    Frames(2);
    session->GameStart();
    const int won = Progress().CurrentLevel;
    // One point of damage kills a guard. The counts go 2, 1, 0, and the 0 completes the level.
    for (int i = 1; i <= 3; ++i)
        EnemyNamed("enemy " + std::to_string(i))->EnemyHit(1, {});
    EXPECT_EQ(hud->counts, (std::vector<std::pair<int, int>>{{3, -10000}, {2, 0}, {1, 0}, {0, 0}}));
    EXPECT_TRUE(level->enemies.empty());
    EXPECT_EQ(session->game_State, GAME_STATE::GAME_COMPLETE);
    EXPECT_EQ(Progress().CurrentLevel, won + 1);
    EnemyNamed("enemy 3")->EnemyDie({});  // a second death report of the last enemy
    EXPECT_EQ(Progress().CurrentLevel, won + 1) << "a level is won once";
    EXPECT_EQ(analytics.Names().back(), "play_stage");
}

TEST_F(Level, TheLastEnemyDyingAfterThePlayerDoesNotCompleteTheLevel) {
    ThreeGuards();
    session->GamePrepare();
    Frames(2);
    session->GameStart();
    session->GameOver();
    // Read after GameOver, so that the comparison below covers the three deaths alone.
    const int level = Progress().CurrentLevel;
    for (int i = 1; i <= 3; ++i)
        EnemyNamed("enemy " + std::to_string(i))->EnemyHit(1, {});
    EXPECT_EQ(session->game_State, GAME_STATE::GAME_OVER);
    EXPECT_EQ(Progress().CurrentLevel, level);
}

TEST_F(Level, TheLastKillOfATrialLevelGoesHomeWithoutProgress) {
    game::LevelController* level = ThreeGuards();
    std::vector<std::string> faded;
    // The fade is replaced by a recorder that does not call the function it is given, so the test
    // sees the scene's name and nothing that would follow the fade.
    level->FadeOutInScene = [&](const std::string& scene, std::function<void()>) { faded.push_back(scene); };
    game::GameConfigs::instance()->isTryLevel = true;
    session->GamePrepare();
    Frames(2);
    session->GameStart();
    const int stage = Progress().CurrentStage, onStage = Progress().CurrentLevelOnStage;
    for (int i = 1; i <= 3; ++i)
        EnemyNamed("enemy " + std::to_string(i))->EnemyHit(1, {});
    EXPECT_EQ(faded, std::vector<std::string>{"Home"});
    // A trial ends without the completed state, and the stage and level stay where they were.
    EXPECT_EQ(session->game_State, GAME_STATE::GAME_PLAY);
    EXPECT_EQ(Progress().CurrentStage, stage);
    EXPECT_EQ(Progress().CurrentLevelOnStage, onStage);
}

TEST_F(Level, ACoinAddsTenOnceWhenThePlayerWalksOverItAndIsGone) {
    game::LevelMap map = gameplaytest::Room();
    map.enemies.push_back(gameplaytest::Guard(1, {18, 0, 18}, 0));
    // The player starts at (10, 0, 2), 0.3 m from the coin, so it is taken without any walking and
    // without starting the run.
    map.coins.push_back({5, {10, 0, 2.3f}});  // under the player's start
    // The player comes before the level, since placing the level is what moves it to the start.
    MakePlayer();
    Place(map);
    const int before = game::DataManager::instance()->userData.Currency;
    Frames(5);
    EXPECT_EQ(game::DataManager::instance()->userData.Currency, before + game::CoinObject::kValue);
    EXPECT_EQ(engine::FindObjectOfType<game::CoinObject>(), nullptr);
    EXPECT_EQ(hud->moneyEffects, 1);
    EXPECT_EQ(hud->currencyTexts, 1);
    // More frames on the same spot must not pay a second time.
    Frames(5);
    EXPECT_EQ(game::DataManager::instance()->userData.Currency, before + game::CoinObject::kValue);
}

TEST(Lighting, ASetupIsChosenByWeightAndGivesTheConesItsSmoothness) {
    engine::Engine engine;
    auto* lights = GameObject::Create("lights")->AddComponent<game::LightManager>();
    lights->enemyVision = std::make_shared<engine::Material>();
    lights->lightData = {{"Lights/Day", 1, 0.2f}, {"Lights/Night", 3, 0.8f}};
    // The weights 1 and 3 add up to 4, so the draws are 0 to 3: 0 falls to Day, and 1, 2 and 3
    // fall to Night. The draw is passed in, so nothing here is random.
    const std::pair<int, const char*> picks[] = {
        {0, "Lights/Day"}, {1, "Lights/Night"}, {2, "Lights/Night"}, {3, "Lights/Night"}};
    // This is a static setting that outlives the test's engine, so it is switched back on at the
    // end.
    engine::Log::SetConsoleEnabled(false);
    for (auto [a, expected] : picks) {
        EXPECT_EQ(lights->PickLight(a), expected) << a;
        EXPECT_FLOAT_EQ(lights->enemyVision->GetFloat("_Glossiness"), a == 0 ? 0.2f : 0.8f);
    }
    lights->lightData = {{"Lights/Dusk", 0, 0.3f}, {"Lights/Night", 0, 0.9f}};
    // Neither setup has the value 0.5, so finding it afterwards proves that nothing was written.
    lights->enemyVision->SetFloat("_Glossiness", 0.5f);
    lights->totalRate = 0;
    EXPECT_EQ(lights->GetRandomLight(), "Lights/Dusk") << "all weights 0: the first setup";
    EXPECT_FLOAT_EQ(lights->enemyVision->GetFloat("_Glossiness"), 0.5f) << "and the material is left alone";
    engine::Log::SetConsoleEnabled(true);
}

}  // namespace

namespace {

TEST_F(Level, ASteadyFrameOfGuardsPatrollingAmongWallsAllocatesNothing) {
    // Guards walking rounds by walls and corners, their cones cut by them (outlines of changing length),
    // the player disguised so that it is looked for every frame and never found.
    game::LevelMap map = gameplaytest::Room();
    // A long wall ahead of their rounds, a short one and a crate between them.
    map.blocks = {gameplaytest::Wall(1, {10, 0, 3.5f}, {16, 2.5f, 0.5f}),
                  gameplaytest::Wall(2, {6, 0, 6}, {0.5f, 2.5f, 2}),
                  gameplaytest::Wall(3, {14, 0, 5.5f}, {1, 1.2f, 1})};
    // The guards stand at x 4, 8, 12 and 16, turned 0, 45, 90 and 135 degrees, with a patrol point
    // 2.5 m nearer the long wall.
    for (int i = 0; i < 4; ++i) {
        game::LevelEnemy guard = gameplaytest::Guard(i + 1, {4.0f + 4 * i, 0, 7.5f}, 45.0f * i);
        guard.patrol = {{4.0f + 4 * i, 0, 5}};
        map.enemies.push_back(guard);
    }
    MakePlayer();
    Place(map);
    Play();
    player->playerState = game::PlayerController::PLAYER_STATE::TRANSFORM;
    Frames(120);  // rounds under way, every cone built, every list grown to its size

    // Taken after the warm-up, because lists that grow for the first time do allocate. The zero is
    // for the whole 120 frames, so even a single late allocation fails.
    const size_t before = testsupport::Allocations();
    Frames(120);
    EXPECT_EQ(testsupport::Allocations() - before, 0u);
}

}  // namespace
