// What a player hears of play, each where the game does it: the hero's strides while the stick is
// pushed, a coin picked up, a guard seeing the hero, a kill.
#include <gtest/gtest.h>

#include "GameplayFixture.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/VirtualJoystick.h"
#include "game/scenes/SoundBank.h"
#include "game/services/audio/SoundManager.h"
#include "support/HeardSounds.h"

namespace {

using engine::Vec3;

class SoundCues : public gameplaytest::GameplayTest {
protected:
    std::unique_ptr<engine::AudioSystem> audio;
    std::unique_ptr<engine::EventSystem> events;
    std::unique_ptr<testsupport::HeardSounds> heard;

    void SetUp() override {
        GameplayTest::SetUp();
        audio = std::make_unique<engine::AudioSystem>();
        heard = std::make_unique<testsupport::HeardSounds>(
            static_cast<engine::NullAudioBackend&>(audio->backend()));
        events = std::make_unique<engine::EventSystem>();
        auto* go = engine::GameObject::Create("SoundManager");
        auto* sound = go->AddComponent<game::SoundManager>();
        for (auto& channel : sound->chanels)
            channel = go->AddComponent<engine::AudioSource>();
        sound->effects = game::SoundBank::Compose().effects;
    }
    void TearDown() override {
        GameplayTest::TearDown();  // the sources stop while the device is still there
        events.reset();
        heard.reset();
        audio.reset();
    }

    /// A guard at (10, 0, 10) looking up the room (+z), a coin at the hero's start behind it.
    void Start() {
        game::LevelMap map = gameplaytest::Room();
        game::LevelEnemy guard = gameplaytest::Guard(1, {10, 0, 10}, 0);
        guard.patrolType = game::EnemyPatrolType::FacingOnly;
        guard.patrol = {{10, 0, 12}};
        map.enemies.push_back(guard);
        map.coins.push_back({5, map.playerStart});
        MakePlayer();
        player->variableJoystick = Stick();
        Place(map);
        Play();
    }
    /// Frames, noting every sound that starts.
    void Listen(double seconds) {
        for (int i = 0; i < seconds * 60; ++i) {
            Frames(1);
            heard->Look();
        }
    }
    /// The on-screen stick, held at full tilt.
    void PushStick() {
        const engine::Vec2 at = canvas_->CanvasToScreen({540, 500});
        events->QueuePointerDown(at);
        events->QueuePointerMove(at + engine::Vec2{150 * canvas_->ScaleFactor(), 0});
    }

private:
    engine::VirtualJoystick* Stick() {
        canvas_ = engine::GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
        auto* area = engine::RectTransform::Create("Joystick", &canvas_->transform());
        area->Stretch();
        area->gameObject().AddComponent<engine::Image>();
        auto* stick = area->gameObject().AddComponent<engine::VirtualJoystick>();
        auto* base = engine::RectTransform::Create("Background", &area->transform());
        base->sizeDelta = {300, 300};
        stick->background = base;
        return stick;
    }

    engine::Canvas* canvas_ = nullptr;
};

TEST_F(SoundCues, TheHeroStridesAboutThreeTimesASecondAtARunAndACoinChimesOnce) {
    Start();
    Listen(0.5);
    EXPECT_EQ(heard->Count("coin"), 1);
    EXPECT_EQ(heard->Count("step"), 0) << "standing still";
    PushStick();
    Listen(2);
    EXPECT_GE(heard->Count("step"), 5);
    EXPECT_LE(heard->Count("step"), 7);
}

TEST_F(SoundCues, AGuardSeeingTheHeroSoundsTheAlarmAndItsDeathAThud) {
    Start();
    Listen(0.5);
    EXPECT_EQ(heard->Count("alert"), 0) << "behind the guard";
    player->transform().SetPosition({10, 0, 13});
    Listen(0.5);
    EXPECT_EQ(heard->Count("alert"), 1);
    EnemyNamed("enemy 1")->EnemyHit(1, {});
    Listen(0.2);
    EXPECT_EQ(heard->Count("kill"), 1);
}

}  // namespace
