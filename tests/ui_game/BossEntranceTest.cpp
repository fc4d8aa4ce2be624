// A boss level opens on its boss under a banner with its name, and a tap (or the moment's end) gives the
// camera back to the hero; over the boss its name and a bar that empties hit by hit, gone when it dies.
#include "InGameFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/gameplay/PlayerFollow.h"
#include "game/ui/game/BossEntrance.h"

using namespace game;

namespace ingametest {
namespace {

class BossEntranceTest : public InGameTest {
protected:
    static Enemy* Boss() {
        for (const auto& e : LevelController::Existing()->enemies)
            if (e && e->IsBoss()) return e.Get();
        return nullptr;
    }
    static PlayerFollow* Follow() { return engine::FindObjectOfType<PlayerFollow>(); }
    static const engine::Transform* Hero() { return &PlayerController::existing()->transform(); }
    static float Fill() {
        engine::GameObject& fill =
            engine::GameObject::Find("BossBar")->transform().Find("Fill")->gameObject();
        return fill.GetComponent<engine::Image>()->fillAmount();
    }
};

TEST_F(BossEntranceTest, TheCameraLooksAtTheBossUnderItsNameUntilTheTap) {
    StartAt(0, 2);  // the first stage's boss level
    Boot();
    Enemy* boss = Boss();
    ASSERT_NE(boss, nullptr);
    ASSERT_NE(Follow()->PlayerTransform.Get(), Hero())
        << "the camera looks at the boss while the level waits";
    EXPECT_LT(engine::Distance(Follow()->PlayerTransform->GetPosition(), boss->transform().GetPosition()),
              BossEntrance::kViewShift + 0.01f);
    engine::GameObject* banner = engine::GameObject::Find("BossBanner");
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(engine::GameObject::Find("BossBar"), nullptr) << "the banner names the boss meanwhile";
    EXPECT_EQ(banner->transform().Find("Name")->gameObject().GetComponent<engine::Text>()->text, "Iron Jaw");

    Play();
    Frames(1);
    EXPECT_EQ(Follow()->PlayerTransform.Get(), Hero()) << "the tap gives the camera back";
    EXPECT_EQ(engine::GameObject::Find("BossBanner"), nullptr);

    EXPECT_FLOAT_EQ(Fill(), 1);
    const int health = boss->eData.health;
    boss->EnemyHit(1, boss->transform().GetPosition());
    Frames(1);
    EXPECT_NEAR(Fill(), static_cast<float>(health - 1) / static_cast<float>(health), 1e-5);
    boss->EnemyDie(boss->transform().GetPosition());
    Frames(1);
    EXPECT_EQ(engine::GameObject::Find("BossBar"), nullptr) << "gone with the boss";
}

TEST_F(BossEntranceTest, WithoutATapTheMomentEndsByItself) {
    StartAt(0, 2);
    Boot();
    Seconds(BossEntrance::kHold);
    EXPECT_EQ(Follow()->PlayerTransform.Get(), Hero());
    EXPECT_EQ(engine::GameObject::Find("BossBanner"), nullptr);
    EXPECT_EQ(State(), GAME_STATE::GAME_PREPARE) << "the level still waits for its tap";
}

}  // namespace
}  // namespace ingametest
