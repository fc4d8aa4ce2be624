// Whole engine frames of a level in play: cones, sight tests, patrols, agents, the player, physics and
// every other system of a stage, for 12, 50 and 200 enemies.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "BenchLevel.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/graphics/GraphicsSystem.h"
#include "engine/platform/Application.h"
#include "engine/ui/EventSystem.h"
#include "game/catalogue/GlobalConfig.h"
#include "game/core/DataManager.h"
#include "game/gameplay/EnemyVision.h"
#include "game/gameplay/GameplaySystems.h"
#include "game/gameplay/GunsConfig.h"
#include "game/gameplay/OnGameManager.h"
#include "game/gameplay/PlayerController.h"
#include "game/scenes/GameContent.h"
#include "game/scenes/GameplayTemplates.h"
#include "game/scenes/LevelBuilder.h"
#include "game/scenes/StageBuilder.h"

namespace {

// Times one engine step of a running stage. LevelInPlay's constructor does the untimed work: it
// brings up the engine and its systems, waits for saved data, builds the player and the guards,
// starts the game and plays it for a while. BM_LevelFrame then calls Step(1) once per iteration,
// so each measured frame continues from the one before. All level sizes share the content that
// Content() holds.
constexpr float kFrame = 1.0f / 60.0f;

// Loads on the first call and keeps the result for the rest of the run, so references into it stay
// valid for the level factory. A failed load throws with the loader's message.
const game::GameContent& Content() {
    static const game::GameContent content = [] {
        auto loaded = game::GameContent::Load(GAME_DATA_DIR);
        if (!loaded) throw std::runtime_error(loaded.Error());
        return std::move(*loaded);
    }();
    return content;
}

/// A stage in play on the bench level of `enemies` guards.
class LevelInPlay {
public:
    explicit LevelInPlay(int enemies) {
        engine_ = std::make_unique<engine::Engine>();
        engine::Application::Configure({.dataPath = std::filesystem::temp_directory_path() / "bench-level"});
        events_ = std::make_unique<engine::EventSystem>();
        graphics_ = std::make_unique<engine::GraphicsSystem>();
        systems_ = std::make_unique<game::GameplaySystems>();
        game::GameplayTemplates::Register();
        bool loaded = false;
        game::DataManager::instance()->onLoaded.Add([&loaded] { loaded = true; });
        // Loading finishes inside engine frames, so they are stepped until the callback sets the
        // flag. The cap of 60 steps, one second of game time, keeps the loop finite.
        for (int i = 0; i < 60 && !loaded; ++i)
            engine_->Step(kFrame);
        game::GlobalConfig::instance()->Configure(Content().catalogue);
        engine::GameObject::Create("GunsConfig")->AddComponent<game::GunsConfig>()->Configure(Content().guns);
        auto* session = engine::GameObject::Create("OnGameManager")->AddComponent<game::OnGameManager>();
        engine_->BeginBuild();
        auto* player = game::StageBuilder::BuildPlayer(Content(), Content().ThemeOf(0))
                           ->GetComponent<game::PlayerController>();
        engine_->EndBuild();
        const game::LevelMap map = benchsupport::BenchLevel(enemies);
        // The factory keeps its own copy of the map, so it does not depend on the constructor's
        // local variable. Instantiate looks it up by the same name, hence the order.
        engine::Resources::Register("Levels/bench", [map] {
            return game::LevelBuilder::Build(map, Content().enemyKinds, Content().catalogue.bosses.front());
        });
        engine::Resources::Instantiate("Levels/bench", &session->transform());
        session->GamePrepare();
        Step(2);
        session->GameStart();
        player->playerState = game::PlayerController::PLAYER_STATE::TRANSFORM;
        // 120 steps of 1/60 s make two seconds of play before any timing.
        Step(120);  // patrols under way, every cone built
    }
    // The engine goes first, while the systems, graphics and events still exist. Implicit
    // destruction runs against declaration order and would destroy the engine last.
    ~LevelInPlay() {
        engine_.reset();
        systems_.reset();
        graphics_.reset();
        events_.reset();
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i)
            engine_->Step(kFrame);
    }

private:
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::EventSystem> events_;
    std::unique_ptr<engine::GraphicsSystem> graphics_;
    std::unique_ptr<game::GameplaySystems> systems_;
};

void BM_LevelFrame(benchmark::State& state) {
    LevelInPlay level(static_cast<int>(state.range(0)));
    for (auto _ : state)
        level.Step(1);
    // What the cones hand the renderer: their vertices in the last frame, on average.
    size_t vertices = 0, cones = 0;
    // Counted after the timed loop, so it adds nothing to the frame time. Three cones of 40, 50
    // and 60 vertices give 150 / 3 = 50; without cones the counter is 0, which avoids dividing by
    // zero.
    for (const game::EnemyVision* cone : engine::FindObjectsOfType<game::EnemyVision>()) {
        vertices += cone->mesh->vertices().size();
        ++cones;
    }
    state.counters["vertices_per_cone"] =
        cones ? static_cast<double>(vertices) / static_cast<double>(cones) : 0;
}
BENCHMARK(BM_LevelFrame)->Arg(12)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
