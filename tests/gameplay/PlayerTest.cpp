// The player: its automatic attack (nearest target, ties, cool-downs, the gun giving way to the sword),
// bullets in and out of play, damage and the boss's hit window, revival, stored health, and moving with
// the stick; the follow camera near the level's edges.
#include <gtest/gtest.h>

#include <array>

#include "GameplayFixture.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/components/Rigidbody.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/VirtualJoystick.h"
#include "game/gameplay/BulletController.h"
#include "game/gameplay/PlayerAttack.h"
#include "game/gameplay/PlayerFollow.h"
#include "game/gameplay/PlayerSkillController.h"
#include "game/gameplay/WeaponSwordController.h"
#include "game/scenes/GameplayTemplates.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using game::GAME_STATE;

// These tests drive the player through the real session, level and physics, and read the outcome
// from health, weapon, game state and stored progress. Start sets up the usual scene: it makes the
// player, stores the health, places the level, which moves the player to its start, and then runs
// the session. That order matters, as each step relies on the one before. Tests then either let
// frames pass and watch what the player does by itself, or call its methods directly and check the
// numbers.
class Player : public gameplaytest::GameplayTest {
protected:
    /// The player at (10, 0, 5) in a room whose guards stand at `guards` facing away from it (+z).
    void Start(const std::vector<Vec3>& guards, const char* kind = "guard") {
        game::LevelMap map = gameplaytest::Room();
        map.playerStart = {10, 0, 5};
        int id = 1;
        for (Vec3 at : guards) {
            game::LevelEnemy e = gameplaytest::Guard(id++, at, 0, kind);
            // The point lies 2 m further along +z, so the guard keeps its back to the player and
            // stays where the test put it.
            e.patrolType = game::EnemyPatrolType::FacingOnly;
            e.patrol = {at + Vec3{0, 0, 2}};
            map.enemies.push_back(e);
        }
        MakePlayer();
        // A stored 0 lies outside 1 to the maximum, so setup takes the maximum instead. It must be
        // written before the run starts.
        Progress().Health = 0;  // full health
        Place(map);
        Play();
    }
    game::PlayerAttack& Attack() { return *player->playerAttack; }
};

TEST_F(Player, TheNearestEnemyInRangeIsStruckFirstAndTheNextHalfASecondLater) {
    // The farther guard is listed first, so the order of creation cannot explain the nearer one
    // dying first.
    Start({{11.5f, 0, 6.2f}, {10, 0, 6.3f}});  // 2.2 m and 1.3 m away, behind both
    game::Enemy* far = EnemyNamed("enemy 1");
    game::Enemy* near = EnemyNamed("enemy 2");
    // A negative time means not dead yet; the loop notes the first frame in which each death shows
    // and ends with the second death or after 240 frames.
    double nearDied = -1, farDied = -1;
    for (int i = 0; i < 240 && farDied < 0; ++i) {
        Frames(1);
        if (near->died && nearDied < 0) nearDied = engine::Time::time();
        if (far->died && farDied < 0) farDied = engine::Time::time();
    }
    ASSERT_GT(nearDied, 0);
    ASSERT_GT(farDied, 0);
    // Deaths are noticed at frame ends, hence the tolerance.
    EXPECT_NEAR(farDied - nearDied, game::PlayerAttack::ATTACK_TIME, 0.05);
}

TEST_F(Player, OfTwoEnemiesAtTheSameDistanceTheOneThatEnteredFirstIsStruck) {
    Start({});
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    auto* first = a->AddComponent<game::Enemy>();
    auto* second = b->AddComponent<game::Enemy>();
    // Distances are measured from the attack's own transform, so offsets of +1 and -1 along x give
    // an exact tie.
    const Vec3 here = Attack().transform().GetPosition();
    a->transform().SetPosition(here + Vec3{1, 0, 0});
    b->transform().SetPosition(here + Vec3{-1, 0, 0});
    // The list's order stands for the order of entry. The enemy created later is put first, so
    // neither age nor name can decide the tie.
    Attack().enemies = {second, first};
    EXPECT_EQ(Attack().FindNearest(), second);
    GameObject::Destroy(b);
    // No frame runs after the destruction, so it is FindNearest itself that drops the entry, as
    // the list's size then shows.
    EXPECT_EQ(Attack().FindNearest(), first) << "one destroyed in range is dropped and never struck";
    EXPECT_EQ(Attack().enemies.size(), 1u);
}

TEST_F(Player, AfterStrikingABossTheNextAttackWaitsTwoSecondsAfterAnOrdinaryEnemyHalfASecond) {
    Start({{10, 0, 6.5f}}, "boss_brute");
    game::Enemy* boss = EnemyNamed("enemy 1");
    // Enough health to survive the blow, so that the drop to 99 can be read afterwards.
    boss->currentHealth = 100;
    boss->listRunTransform.clear();  // it stays to be struck again
    float previous = Attack().attackTime;
    // The loop goes on while attackTime stays or falls and stops at its first rise, which marks a
    // new swing. The limit of 120 frames keeps it from hanging if no swing comes.
    for (int i = 0; i < 120 && Attack().attackTime <= previous; ++i) {
        previous = Attack().attackTime;
        Frames(1);
    }
    EXPECT_NEAR(Attack().attackTime, game::PlayerAttack::kBossAttackTime, 0.02f)
        << "set when the swing begins";
    // The blow lands a little after the swing begins. The wait is far shorter than the boss's two
    // seconds, so exactly one hit is expected.
    Seconds(0.2);
    EXPECT_EQ(boss->currentHealth, 99);
}

TEST_F(Player, AGunOfThreeShotsFiresThreeBulletsThenTheSwordComesBack) {
    Start({{10, 0, 8}});
    game::Enemy* target = EnemyNamed("enemy 1");
    target->currentHealth = 100;
    // The cartridge must be set before SetupWeapon, which takes attackCount from it.
    game::GunsConfig::instance()->GetCurrentGun().cartridge = 3;
    Attack().SetupWeapon(game::WEAPON_TYPE::Gun, true);
    EXPECT_EQ(player->weaponType, game::WEAPON_TYPE::Gun);
    EXPECT_EQ(Attack().attackCount, 3);
    // Long enough for the three shots and the change of weapon that follows the last.
    Seconds(3);
    // Exactly 97 also shows that the returning sword does not reach a target 3 m away.
    EXPECT_EQ(target->currentHealth, 97) << "three bullets reached it";
    EXPECT_EQ(player->weaponType, game::WEAPON_TYPE::Sword);
    // The weapon object must change along with weaponType, and the range must go back to the
    // character's own.
    EXPECT_NE(dynamic_cast<game::WeaponSwordController*>(Attack().weapon.Get()), nullptr);
    EXPECT_FLOAT_EQ(Attack().range->radius(), player->characterData.rangeAttack);
}

TEST_F(Player, AnEnemyBulletHurtsThePlayerOnlyInPlayAndPassesOtherEnemies) {
    Start({{4, 0, 5}});
    game::Enemy* bystander = EnemyNamed("enemy 1");
    auto fire = [&](Vec3 from, Vec3 to) {
        GameObject* bullet = engine::Resources::Instantiate(game::GameplayTemplates::EnemyBullet);
        bullet->transform().SetPosition(from);
        // VelocityChange ignores the mass, so the bullet flies at 20 m/s. It covers the 3 m to its
        // target in 0.15 s, and a wait of 0.3 s takes it well past.
        bullet->GetComponent<engine::Rigidbody>()->AddForce((to - from).Normalized() * 20,
                                                            engine::ForceMode::VelocityChange);
        // The reference turns empty when the bullet is destroyed, which lets the tests ask whether
        // it is still flying.
        return engine::Ref<GameObject>(bullet);
    };
    const int health = player->health;
    session->game_State = GAME_STATE::GAME_PAUSE;  // the player stays live: only the bullet reads the state
    auto paused = fire({10, 1, 2}, {10, 1, 5});
    Seconds(0.3);
    EXPECT_EQ(player->health, health) << "a bullet passes through while the game is paused";
    EXPECT_TRUE(paused);
    // Removed before play resumes, so that it cannot cause a hit counted later.
    GameObject::Destroy(paused.Get());

    session->game_State = GAME_STATE::GAME_PLAY;
    auto sideways = fire({7, 1, 5}, {4, 1, 5});
    Seconds(0.3);
    EXPECT_TRUE(sideways) << "an enemy bullet flies on through another enemy";
    EXPECT_EQ(bystander->currentHealth, bystander->eData.health);
    // The same shot as the paused one, so the game state alone explains the different result. This
    // time the bullet is used up by its hit.
    auto aimed = fire({10, 1, 2}, {10, 1, 5});
    Seconds(0.3);
    EXPECT_FALSE(aimed);
    EXPECT_EQ(player->health, health - 1);
}

TEST_F(Player, ABossDealsAtMostOneHitInAFifthOfASecondAndTheRevivalEffectShields) {
    Start({{10, 0, 15}});
    const int health = player->health;
    player->PlayerBeingDamage(1, game::BULLET_TYPE::ENEMY_BOSS);
    Seconds(0.1);
    player->PlayerBeingDamage(1, game::BULLET_TYPE::ENEMY_BOSS);
    EXPECT_EQ(player->health, health - 1);
    // This makes 0.25 s since the hit that counted but 0.15 s since the ignored one. The next hit
    // lands, so an ignored hit does not start the fifth of a second again.
    Seconds(0.15);
    player->PlayerBeingDamage(1, game::BULLET_TYPE::ENEMY_BOSS);
    EXPECT_EQ(player->health, health - 2);

    // The effect's active state is itself what protects the player; no timer is involved in this
    // check.
    player->revivalEffect->SetActive(true);
    player->PlayerBeingDamage(1, game::BULLET_TYPE::ENEMY);
    EXPECT_EQ(player->health, health - 2);
    player->revivalEffect->SetActive(false);
    // No time has passed since the last boss hit, yet this one counts: the window does not hold
    // back an ordinary enemy's hit.
    player->PlayerBeingDamage(1, game::BULLET_TYPE::ENEMY);
    EXPECT_EQ(player->health, health - 3);
    // Full health is 3 in the shipped data, so the third counted hit is the fatal one.
    EXPECT_LE(player->health, 0);
    EXPECT_FALSE(player->isLive);
    EXPECT_EQ(session->game_State, GAME_STATE::GAME_OVER);
    player->PlayerBeingDamage(1, game::BULLET_TYPE::ENEMY);
    EXPECT_EQ(player->health, health - 3) << "a dead player takes no more hits";
}

// Shield and armour are sold for coins or a video: the shield takes every hit for its seconds, armour takes
// hits point for point until it is spent.
TEST_F(Player, AShieldTakesEveryHitForItsSecondsAndArmourTakesHitsUntilSpent) {
    Start({{10, 0, 15}});
    // Above the character's maximum of 3, to leave room for several hits without a death.
    player->health = 5;
    player->ActiveShield(1);
    player->PlayerBeingDamage(2, game::BULLET_TYPE::ENEMY);
    EXPECT_EQ(player->health, 5);
    Seconds(1.1);
    player->PlayerBeingDamage(1, game::BULLET_TYPE::ENEMY);
    EXPECT_EQ(player->health, 4) << "the shield has dropped";

    player->ActiveArmor(2);
    player->PlayerBeingDamage(1, game::BULLET_TYPE::ENEMY);
    EXPECT_EQ(player->health, 4);
    // One armour point is left after the first hit. It takes 1 of the 2, and the other goes
    // through: 4 becomes 3.
    player->PlayerBeingDamage(2, game::BULLET_TYPE::ENEMY);
    EXPECT_EQ(player->health, 3) << "the last armour point took one of the two";
    EXPECT_EQ(player->armor, 0);
}

TEST_F(Player, ARevivalRestoresFullHealthAndTheSwordAndWithNoEnemyLeftCompletesTheLevel) {
    Start({{10, 0, 15}});
    player->PlayerBeingDamage(player->health, game::BULLET_TYPE::ENEMY);
    ASSERT_EQ(session->game_State, GAME_STATE::GAME_OVER);
    session->GameRevival();
    EXPECT_EQ(player->health, player->characterData.maxHealth);
    // The restored health is written to the progress as well as to the player.
    EXPECT_EQ(Progress().Health, player->characterData.maxHealth);
    EXPECT_TRUE(player->isRevival);
    session->GameStart();
    EXPECT_TRUE(player->revivalEffect->IsActiveSelf());

    EnemyNamed("enemy 1")->EnemyDie({});
    session->game_State = GAME_STATE::GAME_OVER;  // killed by its last shot, as it died
    // Read after the enemy's death and the forced state, so that the extra level can come from the
    // revival alone.
    const int level = Progress().CurrentLevel;
    session->GameRevival();
    EXPECT_EQ(Progress().CurrentLevel, level + 1) << "no enemy left: the revival completes the level";
}

TEST_F(Player, StoredHealthIsKeptWhenItFitsTheCharacterElseItStartsFull) {
    MakePlayer();
    const int maxHealth = gametest::ShippedContent().catalogue.characters.front().maxHealth;
    // The cases below are written for a maximum of 3, so a different catalogue stops the test here
    // instead of failing each case.
    ASSERT_EQ(maxHealth, 3);
    // Stored values from 1 to 3 are kept, so 2 stays 2. The values 0, -1 and 7 lie outside and
    // give 3.
    for (auto [stored, expected] : {std::pair{2, 2}, {0, 3}, {-1, 3}, {7, 3}, {3, 3}}) {
        Progress().Health = stored;
        player->SetupPlayer();
        EXPECT_EQ(player->health, expected) << "stored " << stored;
    }
}

// Adds an event system and a joystick stretched over a canvas, so that tests can steer the player
// with queued pointer events. The events are taken in by the frames that follow, so a push has no
// effect until time passes.
class PlayerStick : public Player {
protected:
    std::unique_ptr<engine::EventSystem> events = std::make_unique<engine::EventSystem>();
    engine::VirtualJoystick* stick = nullptr;
    engine::Canvas* canvas = nullptr;

    void SetUp() override {
        Player::SetUp();
        canvas = GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
        auto* area = engine::RectTransform::Create("Joystick", &canvas->transform());
        area->Stretch();
        area->gameObject().AddComponent<engine::Image>();
        stick = area->gameObject().AddComponent<engine::VirtualJoystick>();
        auto* base = engine::RectTransform::Create("Background", &area->transform());
        // Half of this width is 150, the distance PushUp drags for a full deflection.
        base->sizeDelta = {300, 300};
        stick->background = base;
    }
    void TearDown() override {
        // The engine, and the canvas and stick with it, goes first; the event system outlives
        // them.
        Player::TearDown();
        events.reset();
    }
    /// Full deflection up the screen (the world's +z without a camera).
    void PushUp() {
        // Positions are given in canvas units and converted to the screen's, and the drag is
        // scaled likewise, so the deflection is the same at any window size.
        const engine::Vec2 at = canvas->CanvasToScreen({540, 500});
        events->QueuePointerDown(at);
        events->QueuePointerMove(at + engine::Vec2{0, 150 * canvas->ScaleFactor()});
    }
    float SpeedOver(double seconds) {
        const Vec3 from = player->transform().GetPosition();
        Seconds(seconds);
        // The straight line between the two ends is measured, so this is the walking speed only
        // while the player keeps to one direction.
        return Distance(player->transform().GetPosition(), from) / static_cast<float>(seconds);
    }
};

TEST_F(PlayerStick, TheStickWalksThePlayerAtItsGroundSpeedAndTheSpeedSkillAddsATenth) {
    MakePlayer();
    player->variableJoystick = stick;
    Progress().Health = 0;
    // A larger room than usual leaves space ahead for the whole walk.
    Place(gameplaytest::Room(40));
    Play();
    player->transform().SetRotation(engine::Quat::Identity());  // facing +z, along the push
    PushUp();
    // Lets the player get up to speed before measuring begins.
    Seconds(0.5);
    // Three factors make up the ground speed: the stored progress, the global configuration and
    // the player's own.
    const float ground = Progress().Speed * game::GlobalConfig::instance()->moveSpeed * player->moveSpeed;
    EXPECT_NEAR(SpeedOver(1), ground, 0.05f * ground);
    player->Speed(30);
    // The tolerances allow 0.95 to 1.05 of the ground speed before the skill and 1.05 to 1.15 with
    // it, so an unchanged speed would fail here.
    EXPECT_NEAR(SpeedOver(1), ground * 1.1f, 0.05f * ground);
}

TEST_F(PlayerStick, ReleasingTakesTheDisguiseTheFrameAfterAndPressingAgainComesBackAtOnce) {
    MakePlayer();
    player->variableJoystick = stick;
    Place(gameplaytest::Room());
    Play();
    // The first release is made without the skill, to show that letting go is not enough to take
    // the disguise.
    player->playerSkillController->isSpecialTransform = false;
    PushUp();
    Frames(2);
    // The point where the push ended: 500 plus 150.
    events->QueuePointerUp(canvas->CanvasToScreen({540, 650}));
    Frames(3);
    EXPECT_EQ(player->playerState, game::PlayerController::PLAYER_STATE::HUMAN) << "no skill: still human";
    EXPECT_EQ(player->animator->transform().GetLocalScale(), game::PlayerController::FIXED_SCALE);

    player->ActiveTransforms();
    PushUp();
    Frames(2);
    events->QueuePointerUp(canvas->CanvasToScreen({540, 650}));
    Frames(1);  // the release is taken in; the form changes a frame later
    EXPECT_EQ(player->playerState, game::PlayerController::PLAYER_STATE::HUMAN);
    Frames(2);
    EXPECT_EQ(player->playerState, game::PlayerController::PLAYER_STATE::TRANSFORM);
    EXPECT_TRUE(player->transformGameobject->IsActiveSelf());
    // The human figure is hidden by scaling it to zero, so coming back has to restore its scale as
    // well as the state.
    EXPECT_EQ(player->animator->transform().GetLocalScale(), Vec3::Zero());

    PushUp();
    // One frame is enough here, unlike after the release.
    Frames(1);
    EXPECT_EQ(player->playerState, game::PlayerController::PLAYER_STATE::HUMAN);
    EXPECT_FALSE(player->transformGameobject->IsActiveSelf());
}

}  // namespace

namespace {

// The follow camera near the level's edges: a view whose floor is a trapezoid 8 m wide near the camera
// and 14 m far, from 3 to 20 m ahead of it (the camera looks along -z).
TEST(PlayerFollowView, KeepsToTheLevelCentresANarrowOneAndKeepsThePlayerClearOfTheScreensEdges) {
    // The corners of the visible floor, as offsets from the camera.
    const std::array<Vec3, 4> view{Vec3{-4, 0, -3}, Vec3{4, 0, -3}, Vec3{-7, 0, -20}, Vec3{7, 0, -20}};
    struct Case {
        const char* what;
        Vec3 camera;
        engine::Rect floor;
        Vec3 kept;
    };
    // The far edge reaches 7 m to each side, so in a floor 20 wide x stays between 7 and 13. The
    // near edge is 3 m ahead and the far one 20 m, so with a depth of 30 z stays between 20 and
    // 33. A floor 10 wide cannot hold the 14 m edge, so x goes to its middle, 5.
    const Case cases[] = {
        {"inside: unchanged", {10, 21, 25}, {0, 0, 20, 30}, {10, 21, 25}},
        {"past the left and bottom edges", {2, 21, 40}, {0, 0, 20, 30}, {7, 21, 33}},
        {"past the right and top edges", {19, 21, 5}, {0, 0, 20, 30}, {13, 21, 20}},
        {"a level narrower than the far edge", {2, 21, 25}, {0, 0, 10, 30}, {5, 21, 25}},
    };
    for (const Case& c : cases) {
        const Vec3 kept = game::PlayerFollow::KeptInBounds(c.camera, c.floor, view);
        EXPECT_NEAR(Distance(kept, c.kept), 0, 1e-4f) << c.what;
    }
    // The player 18 m ahead while it may stand 5 to 16 m ahead: the view moves 2 m on; 3 m ahead (under
    // the thumbs), it moves 2 m back; in between, it stays.
    const Vec3 lowest{0, 0, -5}, highest{0, 0, -16}, camera{10, 21, 20};
    // The player at z 2 may be at most 16 m ahead, so the camera goes to 2 + 16 = 18.
    EXPECT_NEAR(game::PlayerFollow::KeptAround(camera, {10, 0, 2}, lowest, highest).z, 18, 1e-4f);
    // The player at z 17 must be at least 5 m ahead, so the camera goes to 17 + 5 = 22.
    EXPECT_NEAR(game::PlayerFollow::KeptAround(camera, {10, 0, 17}, lowest, highest).z, 22, 1e-4f);
    EXPECT_NEAR(game::PlayerFollow::KeptAround(camera, {10, 0, 10}, lowest, highest).z, 20, 1e-4f);
}

}  // namespace
