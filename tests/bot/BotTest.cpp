// The bot plays the real game from the boot on, through the stick, the tap-to-play button and its answers
// to the screens between levels, and wins a sample of shipped levels across the stages, and a level whose
// only way to its guard is a doorway barely wider than the body.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>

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
    /// What the game is played on; must outlive the engine.
    const game::GameContent* content = &gametest::ShippedContent();

    void SetUp() override {
        events = std::make_unique<engine::EventSystem>();
        graphics = std::make_unique<engine::GraphicsSystem>();
        systems = std::make_unique<game::GameplaySystems>();
        game::RegisterGameScenes(*content, services);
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
    pilot->gameObject().GetComponent<game::BotScreens>()->visitsHome = false;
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

struct Doorway {
    float left, width;  // metres
};
void PrintTo(const Doorway& door, std::ostream* out) {
    *out << door.width << " m wide from x " << door.left << " m";
}

// The shipped game with its first level replaced: a 10 x 14 m room cut in two by a wall whose one doorway
// leads from the player's start to a guard looking the other way, neither in line with the doorway.
class BotAtADoorway : public Bot, public ::testing::WithParamInterface<Doorway> {
protected:
    game::GameContent doorwayContent = gametest::ShippedContent();

    BotAtADoorway() {
        const std::filesystem::path levels = dir / "levels";
        std::filesystem::copy(gametest::ShippedContent().levelsDir, levels);
        std::ofstream(levels / (gametest::ShippedContent().stages.stages[0][0] + ".json")) << Map(GetParam());
        doorwayContent.levelsDir = levels;
        content = &doorwayContent;
    }

    static nlohmann::json Map(Doorway door) {
        using nlohmann::json;
        constexpr int kTile = 32;  // pixels a metre
        json walls = json::array();
        auto wall = [&](float x, float y, float w, float h) {
            walls.push_back({{"id", walls.size() + 1},
                             {"type", "wall"},
                             {"x", x * kTile},
                             {"y", y * kTile},
                             {"width", w * kTile},
                             {"height", h * kTile},
                             {"rotation", 0}});
        };
        wall(0, 0, 10, 1);
        wall(0, 13, 10, 1);
        wall(0, 1, 1, 12);
        wall(9, 1, 1, 12);
        wall(1, 7, door.left - 1, 1);
        wall(door.left + door.width, 7, 9 - door.left - door.width, 1);
        auto point = [](int id, const char* type, float x, float y) {
            return json{{"id", id}, {"type", type}, {"point", true}, {"x", x * kTile}, {"y", y * kTile}};
        };
        json guard = point(20, "enemy", 8, 3);
        guard["name"] = "guard";
        guard["properties"] = {{{"name", "kind"}, {"type", "string"}, {"value", "guard"}},
                               {{"name", "facing"}, {"type", "float"}, {"value", 180}},
                               {{"name", "patrol"}, {"type", "string"}, {"value", "FacingOnly"}}};
        return {{"type", "map"},
                {"orientation", "orthogonal"},
                {"width", 10},
                {"height", 14},
                {"tilewidth", kTile},
                {"tileheight", kTile},
                {"layers",
                 {{{"type", "objectgroup"}, {"name", "walls"}, {"objects", walls}},
                  {{"type", "objectgroup"},
                   {"name", "actors"},
                   {"objects", {point(21, "player", 8, 11.5f), guard}}}}}};
    }
};

TEST_P(BotAtADoorway, ItWalksThroughAndWins) {
    PlayUntil(1, 120);
    ASSERT_EQ(pilot->Results().size(), 1u);
    EXPECT_EQ(pilot->Results()[0].outcome, game::LevelResult::Outcome::Won) << pilot->Results()[0].Line();
    // Struck from the guard's side of the wall, not shot at through the doorway.
    EXPECT_LT(game::PlayerController::existing()->transform().GetPosition().z, 7.0f);
}

// A metre wide, on the bot's cells and off them, and down to a little over the body's 0.8 m.
INSTANTIATE_TEST_SUITE_P(Doorways, BotAtADoorway,
                         ::testing::Values(Doorway{4.5f, 1.0f}, Doorway{4.37f, 1.0f}, Doorway{4.83f, 0.92f}));

}  // namespace
