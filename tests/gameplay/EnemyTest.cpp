// Enemies: the order of their patrol points, the line-of-sight states (patrol, found and shoot, chase,
// back to patrol), who is never seen, the timing of shots, the boss's fan and its run.
#include <gtest/gtest.h>

#include <algorithm>

#include "GameplayFixture.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/physics/components/CapsuleCollider.h"
#include "engine/physics/components/Rigidbody.h"
#include "game/core/Define.h"
#include "game/gameplay/BulletController.h"
#include "game/gameplay/EnemyPatrol.h"
#include "game/gameplay/EnemyVision.h"
#include "game/gameplay/PhysicsLayers.h"
#include "game/gameplay/VisionTarget.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using game::EnemyLOSState;
using game::EnemyPatrolType;

// One patrol and the indices it must pass through. The length of visits also sets how many times
// GoToNextPath is called.
struct PatrolCase {
    EnemyPatrolType type;
    int points;
    std::vector<int> visits;  // current_path after each GoToNextPath, from the start
};

// Starting at index 1 of three points, Loop steps to 2 and wraps to 0. Rewind goes 2, 1, 0, 1, 2,
// 1, so an end point is visited once per pass and not repeated at the turn. With a single point
// the index has to stay 0 under both types.
TEST(EnemyPatrolOrder, LoopGoesRoundRewindTurnsBackAtEitherEndAndASinglePointStays) {
    const PatrolCase cases[] = {
        {EnemyPatrolType::Loop, 3, {2, 0, 1, 2, 0}},
        {EnemyPatrolType::Rewind, 3, {2, 1, 0, 1, 2, 1}},
        {EnemyPatrolType::Rewind, 1, {0, 0, 0}},
        {EnemyPatrolType::Loop, 1, {0, 0}},
    };
    // Declared outside the loop so that it outlives the patrols created in it.
    engine::Engine engine;
    for (const PatrolCase& c : cases) {
        auto* patrol = GameObject::Create("patrol")->AddComponent<game::EnemyPatrol>();
        patrol->type = c.type;
        // The points may all coincide, because no frame is stepped here and only the index is
        // checked.
        patrol->path_list.assign(c.points, Vec3{});
        patrol->current_path = c.points >= 2 ? 1 : 0;  // where a patrol starts
        std::vector<int> visits;
        for (size_t i = 0; i < c.visits.size(); ++i) {
            patrol->GoToNextPath();
            visits.push_back(patrol->current_path);
        }
        EXPECT_EQ(visits, c.visits) << static_cast<int>(c.type) << " with " << c.points << " points";
    }
}

// Shared set-up for the sight and shooting tests. A test places a map first, then looks its enemy
// up by name, and moves the dummy to enter or leave the cone.
class Enemies : public gameplaytest::GameplayTest {
protected:
    GameObject* dummy = nullptr;
    // Grows across calls to Watch within a test, with one entry per frame in which the bullet
    // count rose, however many bullets came in that frame.
    std::vector<double> shots;  // game times at which enemy bullets appeared

    /// A stand-in for the player: a body the enemies can see, and that bullets pass (it has no health).
    game::VisionTarget* Dummy(Vec3 at) {
        dummy = GameObject::Create("dummy");
        dummy->tag = std::string(game::Define::GAME_TAG::Player);
        dummy->layer = game::PhysicsLayers::Player;
        dummy->transform().SetPosition(at);
        auto* capsule = dummy->AddComponent<engine::CapsuleCollider>();
        capsule->SetRadius(0.4f);
        capsule->SetCenter({0, 1, 0});
        return dummy->AddComponent<game::VisionTarget>();
    }
    /// Steps frames, noting when new enemy bullets appear.
    void Watch(double seconds) {
        // Bullets already in flight when the watch starts are not noted as shots.
        size_t before = Bullets().size();
        // The 0.5 rounds to the nearest frame: a quotient of 119.9999 gives 120 frames, where the
        // bare cast would give 119.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) {
            Frames(1);
            const size_t now = Bullets().size();
            if (now > before) shots.push_back(engine::Time::time());
            // The baseline follows the count down too, so a shot is still noticed after earlier
            // bullets have gone.
            before = now;
        }
    }
    std::vector<game::BulletController*> Bullets() {
        return engine::FindObjectsOfType<game::BulletController>();
    }
    /// A guard standing at (10, 0, 10) facing +z, turning to nothing (it looks at a point ahead).
    game::LevelMap Post(std::string kind = "guard") {
        // Only builds the map; the caller still has to Place it. The id 1 is what tests look up as
        // "enemy 1".
        game::LevelMap map = gameplaytest::Room();
        game::LevelEnemy e = gameplaytest::Guard(1, {10, 0, 10}, 0, std::move(kind));
        e.patrolType = EnemyPatrolType::FacingOnly;
        e.patrol = {{10, 0, 12}};
        map.enemies.push_back(e);
        return map;
    }
};

TEST_F(Enemies, AGuardSeesShootsChasesAndGivesUpThenPatrolsAgain) {
    Place(Post());
    game::VisionTarget* target = Dummy({10, 0, 4});  // behind it
    session->game_State = game::GAME_STATE::GAME_PLAY;
    game::Enemy* guard = EnemyNamed("enemy 1");
    ASSERT_NE(guard, nullptr);
    game::EnemyLOS* los = guard->enemyLOS.Get();
    const engine::MeshRenderer* cone = los->vision->GetComponent<engine::MeshRenderer>();
    ASSERT_TRUE(cone && los->vision->alarmMaterial);
    Frames(30);
    EXPECT_EQ(los->state, EnemyLOSState::Patrol);
    // Kept before the target is seen, since the later check needs the material the cone had while
    // patrolling.
    const auto calm = cone->material;
    EXPECT_NE(calm, los->vision->alarmMaterial);

    dummy->transform().SetPosition({10, 0, 13});  // 3 m ahead
    Frames(2);
    EXPECT_EQ(los->state, EnemyLOSState::Found_And_Shoot);
    EXPECT_EQ(los->seen_character.Get(), target);
    EXPECT_TRUE(guard->ShootDemo) << "the seen-marker shows";
    EXPECT_EQ(cone->material, los->vision->alarmMaterial) << "the cone turns to its alarm at once";
    EXPECT_FALSE(cone->material->lit) << "which no light tints";
    Watch(2);
    EXPECT_FALSE(shots.empty());

    dummy->transform().SetPosition({10, 0, 4});  // out of sight behind it
    Frames(2);
    EXPECT_EQ(los->state, EnemyLOSState::Chase);
    EXPECT_EQ(cone->material, calm) << "and back once it has lost the target";
    // Waits of 4.5 s and then 1 s fall on either side of the five-second limit, so neither check
    // depends on the exact frame.
    Seconds(4.5);
    EXPECT_EQ(los->state, EnemyLOSState::Chase) << "a chase lasts five seconds without sight";
    Seconds(1);
    EXPECT_EQ(los->state, EnemyLOSState::Patrol);
    EXPECT_FALSE(los->seen_character);
}

// Shots are due about 1.2, 2.7 and 4.2 s after creation. The watch of 4.5 s therefore holds
// exactly three, the next being due near 5.7 s.
TEST_F(Enemies,
       ShotsComeOneSecondAfterCreationAtTheEarliestThenEveryCoolDownEachAFifthOfASecondAfterItsTrigger) {
    // The guard kind shoots every 1.5 s; the target stands in its cone from the start.
    Place(Post());
    Dummy({10, 0, 13});
    session->game_State = game::GAME_STATE::GAME_PLAY;
    const double created = engine::Time::time();
    Watch(4.5);
    ASSERT_EQ(shots.size(), 3u);
    EXPECT_NEAR(shots[0] - created, 1.0 + 0.2, 0.05);
    EXPECT_NEAR(shots[1] - shots[0], 1.5, 0.05);
    EXPECT_NEAR(shots[2] - shots[1], 1.5, 0.05);
}

TEST_F(Enemies, NoShotLeavesOutsidePlay) {
    Place(Post());
    Dummy({10, 0, 13});
    session->game_State = game::GAME_STATE::GAME_PAUSE;
    // Well past the 1.2 s at which a first shot would appear in play, so an empty list is due to
    // the pause and not to the delay.
    Watch(3);
    EXPECT_TRUE(shots.empty());
    EXPECT_EQ(EnemyNamed("enemy 1")->enemyLOS->state, EnemyLOSState::Found_And_Shoot)
        << "it still sees, and shoots once play resumes";
    session->game_State = game::GAME_STATE::GAME_PLAY;
    // Long enough for the 0.2 s between trigger and bullet, but shorter than the 1.5 s cool-down,
    // so exactly one shot fits.
    Watch(0.5);
    EXPECT_EQ(shots.size(), 1u);
}

TEST_F(Enemies, AnInvisibleTargetOrADisguisedOrInvisiblePlayerIsNeverPickedUp) {
    Place(Post());
    MakePlayer();
    player->transform().SetPosition({10, 0, 13});
    session->game_State = game::GAME_STATE::GAME_PLAY;
    game::EnemyLOS* los = EnemyNamed("enemy 1")->enemyLOS.Get();
    auto* target = player->GetComponent<game::VisionTarget>();
    for (auto form :
         {game::PlayerController::PLAYER_STATE::TRANSFORM, game::PlayerController::PLAYER_STATE::INVI}) {
        player->playerState = form;
        Frames(20);
        EXPECT_EQ(los->state, EnemyLOSState::Patrol) << static_cast<int>(form);
    }
    // Back to a form that can be seen, so that the visible flag alone hides the player in the next
    // check.
    player->playerState = game::PlayerController::PLAYER_STATE::HUMAN;
    target->visible = false;
    Frames(20);
    EXPECT_EQ(los->state, EnemyLOSState::Patrol);
    // The player has not moved, so being found now proves that the earlier checks did not pass
    // merely because it stood outside the cone.
    target->visible = true;
    Frames(2);
    EXPECT_EQ(los->state, EnemyLOSState::Found_And_Shoot);
    // Invisible with the skill while already seen: lost at the next update.
    player->ActiveInvisible();
    player->playerState = game::PlayerController::PLAYER_STATE::INVI;
    Frames(1);
    // Straight to Patrol, unlike a target that moves out of sight, which is chased first.
    EXPECT_EQ(los->state, EnemyLOSState::Patrol);
}

TEST_F(Enemies, ACleverEnemyThatLosesSightWalksToWhereTheTargetWentAtThreeTimesItsSpeed) {
    Place(Post("clever"));
    Dummy({10, 0, 13});
    session->game_State = game::GAME_STATE::GAME_PLAY;
    game::Enemy* hunter = EnemyNamed("enemy 1");
    Frames(2);
    ASSERT_EQ(hunter->enemyLOS->state, EnemyLOSState::Found_And_Shoot);
    dummy->transform().SetPosition({10, 0, 4});
    // The recorded point must be the new z of 4, not the 13 where the target was last seen.
    Frames(1);
    EXPECT_EQ(hunter->enemyLOS->state, EnemyLOSState::Chase);
    // The position is taken in the update that finds the target out of sight.
    EXPECT_NEAR(Distance(hunter->current_target, {10, 0, 4}), 0, 1e-3f);
    EXPECT_FLOAT_EQ(hunter->current_mult, 3);
}

class Boss : public Enemies {
protected:
    game::Enemy* boss = nullptr;
    void SetUp() override {
        Enemies::SetUp();
        // Built here rather than with Post, because the run routes must be in the map before it is
        // placed. In each route the first point is where the boss runs and the second belongs to
        // the patrol it takes up there.
        game::LevelMap map = gameplaytest::Room();
        game::LevelEnemy e = gameplaytest::Guard(7, {10, 0, 10}, 0, "boss_brute");
        e.patrolType = EnemyPatrolType::FacingOnly;
        e.patrol = {{10, 0, 12}};
        e.runRoutes.push_back({0, "hideout", {{3, 0, 3}, {3, 0, 6}}});
        e.runRoutes.push_back({0, "attic", {{17, 0, 3}, {17, 0, 6}}});
        map.enemies.push_back(e);
        Place(map);
        boss = EnemyNamed("enemy 7");
        // Three single-point hits: two leave it at 1, the third kills it.
        boss->currentHealth = 3;
    }
};

TEST_F(Boss, ItFiresAFanOfFiveBulletsSpreadAlongItsRight) {
    Dummy({10, 0, 14});
    session->game_State = game::GAME_STATE::GAME_PLAY;
    // Just past the first volley at about 1.2 s, so that only one fan is in the air when the
    // bullets are counted.
    Watch(1.3);
    const auto bullets = Bullets();
    ASSERT_EQ(bullets.size(), 5u);
    // Aimed from the muzzle at the target's feet (the dummy has no attack node): unit(d) and unit(d) + r k.
    const Vec3 muzzle = boss->_attackTransform->GetPosition();
    const Vec3 aim = (dummy->transform().GetPosition() - muzzle).Normalized();
    const Vec3 right = boss->transform().GetRotation().Rotate({1, 0, 0});
    std::vector<float> spread;
    for (auto* b : bullets) {
        EXPECT_EQ(b->bulletType, game::BULLET_TYPE::ENEMY_BOSS);
        // Dividing by the speed of 40 and taking away the aim leaves only the sideways part. The
        // sum is not normalised again, so with a sideways part of 0.4 square to the aim the length
        // is about 1.08 and the outer bullets fly slightly faster.
        const Vec3 offset = b->GetComponent<engine::Rigidbody>()->velocity() * (1.0f / 40) - aim;
        const float k = Dot(offset, right);
        EXPECT_LT((offset - right * k).Length(), 0.01f) << "the fan spreads along the boss's right";
        spread.push_back(k);
    }
    // The bullets are found in no promised order, so they are sorted before being matched with the
    // expected offsets.
    std::sort(spread.begin(), spread.end());
    const float expected[] = {-0.4f, -0.2f, 0, 0.2f, 0.4f};
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(spread[i], expected[i], 0.01f);
}

TEST_F(Boss, TwoHitsSendItRunningToItsFirstRunPointAtEightTimesItsSpeedAndTheThirdKillsIt) {
    session->game_State = game::GAME_STATE::GAME_PLAY;
    Frames(2);
    boss->EnemyHit(1, {});
    EXPECT_EQ(boss->enemyLOS->state, EnemyLOSState::Run);
    EXPECT_EQ(boss->currentRunTransformIndex, 0);
    EXPECT_NEAR(Distance(boss->current_target, {3, 0, 3}), 0, 1e-3f);
    EXPECT_FLOAT_EQ(boss->current_mult, 8);
    // Stops as soon as the run ends; the cap of 300 frames keeps a boss that never arrives from
    // hanging the test.
    for (int i = 0; i < 300 && boss->enemyLOS->state == EnemyLOSState::Run; ++i)
        Frames(1);
    EXPECT_EQ(boss->enemyLOS->state, EnemyLOSState::Patrol) << "there it patrols its hiding route";
    EXPECT_LT(Distance(boss->transform().GetPosition(), {3, 0, 3}), 0.1f);
    const auto& points = boss->enemyLOS->enemy_patrol->path_list;
    // Must stop the test on failure, since back() on an empty list is undefined.
    ASSERT_GE(points.size(), 2u);
    EXPECT_NEAR(Distance(points.back(), {3, 0, 6}), 0, 1e-3f);

    // The second hit picks the next route in map order, leaving one point of health. No frame is
    // stepped before the third.
    boss->EnemyHit(1, {});
    EXPECT_EQ(boss->currentRunTransformIndex, 1);
    EXPECT_FALSE(boss->died);
    boss->EnemyHit(1, {});
    EXPECT_TRUE(boss->died);
}

}  // namespace
