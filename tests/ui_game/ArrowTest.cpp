// The direction arrow: away for five seconds after play starts and after every enemy's death, then
// circling the player and pointing at the closest enemy while the run plays; gone while paused and when
// no enemy is left.
#include <cmath>

#include "InGameFixture.h"
#include "engine/graphics/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/ui/framework/UiBuild.h"
#include "game/ui/game/ArrowPanel.h"

using namespace game;

namespace ingametest {
namespace {

class ArrowTest : public InGameTest {
protected:
    static ArrowPanel& Arrow() { return *ArrowPanel::existing(); }
    static bool Pointing() { return Shown(Arrow().directionArrow); }
};

TEST_F(ArrowTest, PointsAtTheClosestEnemyFiveSecondsAfterEachResetAndOnlyInPlay) {
    StartAt(0, 1);
    Boot();
    LevelController* level = LevelController::Existing();
    ASSERT_GE(level->enemies.size(), 2u) << "the test needs two enemies";
    Seconds(6);
    EXPECT_FALSE(Pointing()) << "not before play";
    Play();
    Seconds(4.9);
    EXPECT_FALSE(Pointing());
    Seconds(0.2);
    ASSERT_TRUE(Pointing());

    // The marker sits where the closest enemy appears, and the arrow's up axis points at it.
    engine::GameObject* closest = level->GetClosestEnemy();
    const engine::Vec3 screen =
        engine::Camera::main()->WorldToScreenPoint(closest->transform().GetPosition());
    const engine::Vec2 marker = ui::CanvasPointOf(Arrow().testArror->gameObject());
    const engine::Vec2 expected = Arrow().testArror->GetCanvas()->ScreenToCanvas({screen.x, screen.y});
    EXPECT_NEAR(marker.x, expected.x, 1);
    EXPECT_NEAR(marker.y, expected.y, 1);
    const engine::Vec2 d = marker - ui::CanvasPointOf(*Arrow().directionArrow);
    const float angle = Arrow().directionArrow->transform().GetLocalEulerAngles().z * engine::kDeg2Rad;
    const engine::Vec2 up{-std::sin(angle), std::cos(angle)};
    EXPECT_NEAR(up.x * d.x + up.y * d.y, d.Length(), d.Length() * 1e-3f);
    // It circles the player, on the enemy's side, short of the enemy.
    const engine::Vec3 hero = engine::Camera::main()->WorldToScreenPoint(
        PlayerController::existing()->transform().GetPosition() + engine::Vec3{0, 0.9f, 0});
    const engine::Vec2 fromHero = ui::CanvasPointOf(*Arrow().directionArrow) -
                                  Arrow().testArror->GetCanvas()->ScreenToCanvas({hero.x, hero.y});
    EXPECT_NEAR(fromHero.Length(), ArrowPanel::kOrbitRadius, 1);
    EXPECT_GT(d.Length(), ArrowPanel::kNoArrowWithin - ArrowPanel::kOrbitRadius - 1) << "clear of the enemy";

    Session()->GamePause();
    Frames(1);
    EXPECT_FALSE(Pointing()) << "paused";
    Session()->GameResume();
    Frames(1);
    EXPECT_TRUE(Pointing());

    closest->GetComponent<Enemy>()->EnemyDie(closest->transform().GetPosition());
    Frames(1);
    EXPECT_FALSE(Pointing()) << "an enemy died";
    Seconds(4.8);
    EXPECT_FALSE(Pointing());
    Seconds(0.3);
    EXPECT_TRUE(Pointing());
    EXPECT_NE(level->GetClosestEnemy(), closest);
}

}  // namespace
}  // namespace ingametest
