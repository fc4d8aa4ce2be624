// A stage's world without its interface: the game's physics and navigation, the records, the catalogue
// and the weapon levels of the shipped data, a session manager, the player built as the stage scenes
// build it, and levels built from maps written in the test.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/graphics/GraphicsSystem.h"
#include "engine/ui/EventSystem.h"
#include "game/GameFixture.h"
#include "game/catalogue/GameConfigs.h"
#include "game/catalogue/GlobalConfig.h"
#include "game/content/LevelMap.h"
#include "game/gameplay/Enemy.h"
#include "game/gameplay/EnemyLOS.h"
#include "game/gameplay/GameplaySystems.h"
#include "game/gameplay/GunsConfig.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/OnGameManager.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/VisionTarget.h"
#include "game/scenes/GameplayTemplates.h"
#include "game/scenes/LevelBuilder.h"
#include "game/scenes/StageBuilder.h"

namespace gameplaytest {

using engine::Vec3;

/// A square room with nothing in it; tests add what they need.
inline game::LevelMap Room(float size = 20) {
    game::LevelMap map;
    map.name = "test_room";
    map.width = map.depth = size;
    map.playerStart = {size / 2, 0, 2};
    map.lights.push_back({0, "Lights/Day", 1, 0.5f});
    return map;
}

inline game::LevelEnemy Guard(int id, Vec3 at, float facing, std::string kind = "guard") {
    game::LevelEnemy e;
    e.id = id;
    e.name = "enemy " + std::to_string(id);
    e.kind = std::move(kind);
    e.position = at;
    e.facing = facing;
    return e;
}

inline game::LevelBlock Wall(int id, Vec3 center, Vec3 size) {
    return {id, game::LevelBlockKind::Wall, {center.x, size.y / 2, center.z}, size};
}

class GameplayTest : public gametest::GameTest {
protected:
    std::unique_ptr<game::GameplaySystems> systems;
    std::unique_ptr<engine::GraphicsSystem> graphics;
    game::OnGameManager* session = nullptr;
    game::PlayerController* player = nullptr;

    void SetUp() override {
        systems = std::make_unique<game::GameplaySystems>();
        game::GameplayTemplates::Register();
        graphics = std::make_unique<engine::GraphicsSystem>();
        // The records are loaded (over the defaults) a few steps into the run; gameplay starts after.
        bool loaded = false;
        game::DataManager::instance()->onLoaded.Add([&loaded] { loaded = true; });
        for (int i = 0; i < 60 && !loaded; ++i)
            Frames(1);
        game::GlobalConfig::instance()->Configure(gametest::ShippedContent().catalogue);
        game::GameConfigs::instance();
        engine::GameObject::Create("GunsConfig")
            ->AddComponent<game::GunsConfig>()
            ->Configure(gametest::ShippedContent().guns);
        session = engine::GameObject::Create("OnGameManager")->AddComponent<game::OnGameManager>();
    }
    void TearDown() override {
        engine.reset();
        graphics.reset();
        systems.reset();
    }

    /// The stage's player, as the stage scenes build it.
    game::PlayerController* MakePlayer() {
        engine->BeginBuild();
        player =
            game::StageBuilder::BuildPlayer(gametest::ShippedContent(), gametest::ShippedContent().ThemeOf(0))
                ->GetComponent<game::PlayerController>();
        engine->EndBuild();
        return player;
    }
    /// The level of `map`, placed under the session as the session places its levels (the player, if
    /// any, goes to its start).
    game::LevelController* Place(const game::LevelMap& map) {
        engine::Resources::Register("Levels/test", [map] {
            return game::LevelBuilder::Build(map, gametest::ShippedContent().enemyKinds,
                                             gametest::ShippedContent().catalogue.bosses.front());
        });
        engine::GameObject* root = engine::Resources::Instantiate("Levels/test", &session->transform());
        return root->GetComponent<game::LevelController>();
    }
    /// Prepares and starts the run (the player, if any, takes part).
    void Play() {
        session->GamePrepare();
        Frames(2);
        session->GameStart();
    }
    game::Enemy* EnemyNamed(const std::string& name) {
        for (game::Enemy* e : game::Enemy::All())
            if (e->gameObject().GetName() == name) return e;
        return nullptr;
    }
};

}  // namespace gameplaytest
