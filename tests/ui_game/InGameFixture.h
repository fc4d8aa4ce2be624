// The real game booted into its first stage scene, headless, with the simulated ad network and the
// systems a level needs, stepped in fixed frames of game time. Tests press buttons as a player would
// (EventSystem clicks) and read texts and visibility back.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "adapters/SimulatedAdMediation.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/graphics/GraphicsSystem.h"
#include "engine/ui/EventSystem.h"
#include "game/GameFixture.h"
#include "game/core/DataManager.h"
#include "game/gameplay/BulletController.h"
#include "game/gameplay/Enemy.h"
#include "game/gameplay/GameplaySystems.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/OnGameManager.h"
#include "game/gameplay/PlayerController.h"
#include "game/scenes/SceneBuilders.h"
#include "game/services/ads/IAttribution.h"
#include "game/ui/framework/FadePanel.h"
#include "game/ui/game/GamePanel.h"

namespace ingametest {

/// Remembers the attribution events, so that a test can count the ads that opened.
class CountingAttribution : public game::IAttribution {
public:
    std::vector<std::string> events;
    void TrackEvent(const std::string& name, const std::map<std::string, std::string>&) override {
        events.push_back(name);
    }
};

inline std::string Text(const engine::Ref<engine::Text>& text) {
    return text ? text->text : "<none>";
}

template <class C>
bool Shown(const engine::Ref<C>& c) {
    return c && c->gameObject().IsActiveInHierarchy();
}
inline bool Shown(const engine::Ref<engine::GameObject>& g) {
    return g && g->IsActiveInHierarchy();
}

class InGameTest : public gametest::GameTest {
protected:
    /// Loads take 0.2 s and videos are short, so that a test's ads come and go within a few seconds.
    static game::SimulatedAdMediation::Options AdOptions(game::SimulatedFill fill = {}) {
        return {.fill = fill, .loadSeconds = 0.2f, .rewardedSeconds = 3, .interstitialSeconds = 2};
    }

    engine::EventSystem input;
    engine::GraphicsSystem graphics;
    game::GameplaySystems gameplay;
    std::unique_ptr<game::SimulatedAdMediation> ads;
    CountingAttribution attribution;

    InGameTest() {
        UseAds({});
        services.attribution = &attribution;
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1);
        gametest::GameTest::TearDown();
    }

    /// An ad network that fills as `fill` says (before Boot).
    void UseAds(game::SimulatedFill fill) {
        if (ads) engine->RemoveSystem(ads.get());
        ads = std::make_unique<game::SimulatedAdMediation>(AdOptions(fill));
        engine->AddSystem(ads.get());
        services.ads = ads.get();
    }
    static game::SimulatedFill NoFill() { return {.kind = game::SimulatedFill::Kind::Never}; }

    /// Stored progress for the next boot; the run's level count is one that brings no pick-item popup
    /// unless `currentLevel` says otherwise.
    void StartAt(int stage, int levelOnStage, int currency = 1000, int currentLevel = -1) {
        game::UserData user;
        user.onGameData.CurrentStage = stage;
        user.onGameData.CurrentLevelOnStage = levelOnStage;
        user.onGameData.CurrentLevel = currentLevel >= 0 ? currentLevel : 3 * stage + levelOnStage;
        if (currentLevel < 0 && (user.onGameData.CurrentLevel + 1) % 3 == 0) ++user.onGameData.CurrentLevel;
        user.Currency = currency;
        ASSERT_TRUE(user.Save(dir));
    }

    /// Boots and waits until the first level waits for its tap, the ads loaded.
    void Boot(const game::GameContent& content = gametest::ShippedContent()) {
        game::RegisterGameScenes(content, services);
        engine::SceneManager::LoadScene("Init");
        ASSERT_TRUE(RunUntil([] { return Waiting(); }, 10)) << "the first level never waited for its tap";
        Seconds(0.5);
    }
    /// Steps until `done`, at most `seconds` of frames; true when it came.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        for (int i = 0; i < seconds * 60; ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    static game::OnGameManager* Session() { return game::OnGameManager::Existing(); }
    static game::GamePanel* Panel() { return game::GamePanel::existing(); }
    static game::GAME_STATE State() {
        return Session() ? Session()->game_State : game::GAME_STATE::GAME_COMPLETE;
    }
    /// A level is prepared, its panel shows the tap-to-play button and the fader has gone.
    static bool Waiting() {
        game::FadePanel* fader = game::FadePanel::existing();
        return State() == game::GAME_STATE::GAME_PREPARE && Panel() && Shown(Panel()->btnHowToPlay) &&
               fader && !fader->canvas->IsActiveSelf();
    }

    /// Taps `object` where a finger would; fails the test when something else lies on top there.
    void Tap(const engine::GameObject& object) {
        const engine::GameObject* top = input.Raycast(engine::EventSystem::ScreenCentreOf(object));
        EXPECT_TRUE(input.Click(object))
            << object.GetName() << " is covered by " << (top ? top->GetName() : std::string("nothing"));
        Frames(1);
    }
    template <class C>
    void Tap(const engine::Ref<C>& control) {
        ASSERT_TRUE(control) << "no such control";
        Tap(control->gameObject());
    }

    /// Taps to play and waits for play.
    void Play() {
        Tap(Panel()->btnHowToPlay);
        ASSERT_EQ(State(), game::GAME_STATE::GAME_PLAY);
    }
    /// Every enemy of the level dies at once: the level is won.
    void WinLevel() {
        game::LevelController* level = game::LevelController::Existing();
        ASSERT_NE(level, nullptr);
        for (const auto& enemy : std::vector(level->enemies))
            if (enemy) enemy->EnemyDie(enemy->transform().GetPosition());
        Frames(1);
        ASSERT_EQ(State(), game::GAME_STATE::GAME_COMPLETE);
    }
    /// The player takes all its health in damage.
    void Die() {
        game::PlayerController* player = game::PlayerController::existing();
        ASSERT_NE(player, nullptr);
        player->PlayerBeingDamage(player->health, game::BULLET_TYPE::ENEMY);
        Frames(1);
        ASSERT_EQ(State(), game::GAME_STATE::GAME_OVER);
    }
    game::OnGameData& Progress() { return game::DataManager::Progress(); }
    int Count(const std::string& event) const {
        int n = 0;
        for (const auto& e : analytics.events)
            n += e.name == event;
        return n;
    }
};

}  // namespace ingametest
