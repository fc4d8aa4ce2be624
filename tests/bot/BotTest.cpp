// The bot plays the real game from the boot on, through the stick, the tap-to-play button and its answers
// to the screens between levels, and wins a sample of shipped levels across the stages.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/core/SceneManager.h"
#include "engine/graphics/GraphicsSystem.h"
#include "engine/ui/EventSystem.h"
#include "game/GameFixture.h"
#include "game/bot/BotPilot.h"
#include "game/bot/BotScreens.h"
#include "game/bot/LevelsTour.h"
#include "game/gameplay/GameplaySystems.h"
#include "game/gameplay/PlayerController.h"
#include "game/scenes/SceneBuilders.h"

namespace {

class Bot : public gametest::GameTest {
protected:
    std::unique_ptr<engine::EventSystem> events;
    std::unique_ptr<engine::GraphicsSystem> graphics;
    std::unique_ptr<game::GameplaySystems> systems;
    game::BotPilot* pilot = nullptr;

    void SetUp() override {
        events = std::make_unique<engine::EventSystem>();
        graphics = std::make_unique<engine::GraphicsSystem>();
        systems = std::make_unique<game::GameplaySystems>();
        game::RegisterGameScenes(gametest::ShippedContent(), services);
        engine::SceneManager::LoadScene("Init");
        pilot = engine::GameObject::Create("Bot")->AddComponent<game::BotPilot>();
        pilot->gameObject().AddComponent<game::BotScreens>();
    }
    void TearDown() override {
        engine.reset();
        systems.reset();
        graphics.reset();
        events.reset();
    }
    std::vector<int> LevelCounts() const {
        std::vector<int> counts;
        for (const auto& stage : gametest::ShippedContent().stages.stages)
            counts.push_back(static_cast<int>(stage.size()));
        return counts;
    }
    /// Steps until the bot has `n` results (at most `seconds` of game time).
    void PlayUntil(size_t n, double seconds) {
        const long frames = static_cast<long>(seconds * 60);
        for (long i = 0; i < frames && pilot->Results().size() < n && !pilot->GaveUp(); ++i)
            engine->Step(kFrame);
    }
};

TEST_F(Bot, FromAFreshStartItWinsTheFirstLevelsAndTheRunAdvancesAsAPlayersWould) {
    PlayUntil(2, 400);
    ASSERT_EQ(pilot->Results().size(), 2u);
    for (const auto& r : pilot->Results())
        EXPECT_EQ(r.outcome, game::LevelResult::Outcome::Won) << r.Line();
    EXPECT_EQ(pilot->Results()[1].level, 1);
    EXPECT_EQ(Progress().CurrentLevelOnStage, 2);
    EXPECT_EQ(Progress().CurrentLevel, 2);
    int wins = 0, plays = 0;
    for (const auto& e : analytics.events) {
        wins += e.name == "game_win";
        plays += e.name == "play_stage";
    }
    EXPECT_EQ(wins, 2);
    EXPECT_EQ(plays, 2);
    // Before the second level it went home with the hero button and came back with fight.
    const auto* screens = pilot->gameObject().GetComponent<game::BotScreens>();
    EXPECT_EQ(screens->HomeVisits(), 1);
    const auto& taps = screens->Taps();
    const auto skin = std::find(taps.begin(), taps.end(), "GamePanel/BtnSkin");
    EXPECT_NE(skin, taps.end());
    EXPECT_NE(std::find(skin, taps.end(), "Home/BtnFight"), taps.end());
}

TEST_F(Bot, ItWinsASampleOfLevelsAcrossTheStages) {
    auto* tour = pilot->gameObject().AddComponent<game::LevelsTour>();
    // Stage 7's boss ends its first run a hand short of its hiding point and must walk on from there.
    tour->Plan(LevelCounts(), {{2, 0}, {4, 0}, {7, 4}});
    pilot->onResult = [tour](const game::LevelResult& r) { tour->OnResult(r); };
    pilot->stopOnTimeout = false;
    for (long i = 0; i < 60L * 1200 && !tour->Finished(); ++i)
        engine->Step(kFrame);
    ASSERT_TRUE(tour->Finished());
    for (const auto& entry : tour->Entries()) {
        ASSERT_EQ(entry.attempts.size(), 1u);
        EXPECT_TRUE(entry.Won()) << entry.attempts.back().Line();
    }
}

}  // namespace
