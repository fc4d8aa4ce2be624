/*
 * Turns a parsed level map into a tree of live objects under one root. Build sets up the root's
 * components first, then the still geometry, then enemies and coins, and last moves the stage's
 * player to the start. The helpers above it each hang one map item under a group node and take its
 * appearance from the one LevelLooks made for the theme. Routes sit beside the enemies, not under
 * them, so the points stay put while their walkers move.
 */
#include "game/scenes/LevelBuilder.h"

#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/graphics/StaticBatching.h"
#include "engine/nav/components/NavMeshAgent.h"
#include "engine/nav/components/NavMeshSurface.h"
#include "engine/physics/components/BoxCollider.h"
#include "engine/physics/components/CapsuleCollider.h"
#include "engine/physics/components/CharacterController.h"
#include "engine/physics/components/Rigidbody.h"
#include "engine/physics/components/SphereCollider.h"
#include "game/core/Define.h"
#include "game/gameplay/CoinObject.h"
#include "game/gameplay/Enemy.h"
#include "game/gameplay/EnemyLOS.h"
#include "game/gameplay/EnemyPatrol.h"
#include "game/gameplay/EnemyVision.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/LightManager.h"
#include "game/gameplay/PhysicsLayers.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/PlayerFollow.h"
#include "game/scenes/GameplayTemplates.h"
#include "game/scenes/UnplayableLevel.h"
#include "game/ui/framework/FadePanel.h"
#include "game/ui/game/BossEntrance.h"
#include "game/ui/game/BossHealthBar.h"
#include "game/visuals/EnemyLooks.h"
#include "game/visuals/LevelLooks.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec3;

// `position` is local to `parent`; the group nodes are left at zero, so map coordinates go
// straight in for whatever hangs under them.
GameObject* Child(const std::string& name, GameObject* parent, Vec3 position = {}) {
    GameObject* node = GameObject::Create(name);
    node->transform().SetParent(&parent->transform(), false);
    node->transform().SetLocalPosition(position);
    return node;
}

void BuildBlock(const LevelBlock& block, GameObject* parent, const LevelLooks& looks) {
    const bool wall = block.kind == LevelBlockKind::Wall;
    GameObject* box = Child((wall ? "Wall " : "Crate ") + std::to_string(block.id), parent, block.center);
    // The size goes in as the node's scale and the collider gets none of its own, so the drawn box
    // and the solid one follow the same numbers.
    box->transform().SetLocalScale(block.size);
    // Crates share this layer with walls, so a layer mask cannot tell the two apart.
    box->layer = PhysicsLayers::Wall;
    box->AddComponent<engine::BoxCollider>();
    looks.Block(box, block.kind);
}

/// The points of a route as children of one node, in walking order.
GameObject* BuildRoute(const std::string& name, const std::vector<Vec3>& points, GameObject* parent) {
    GameObject* route = Child(name, parent);
    for (size_t i = 0; i < points.size(); ++i)
        Child("Point " + std::to_string(i), route, points[i]);
    return route;
}

// Reads the children by index, so the list keeps the order in which BuildRoute added them.
std::vector<engine::Ref<engine::Transform>> PointsOf(GameObject* route) {
    std::vector<engine::Ref<engine::Transform>> points;
    for (int i = 0; i < route->transform().GetChildCount(); ++i)
        points.emplace_back(route->transform().GetChild(i));
    return points;
}

// `data` is this enemy's own copy, with the boss numbers already in it for a boss, so changing it
// leaves the catalogue untouched; `kind` only supplies the name passed to the dressing.
void BuildEnemy(const LevelEnemy& placed, const EnemyData& kind, EnemyData data, GameObject* parent,
                GameObject* routes, const LevelLooks& looks, Color bossColour) {
    const bool boss = data.revolution == ENEMY_REVOLUTION::BOSS;
    // Has to come before `data` is copied into the enemy and before pathfinding is decided: a
    // guard the map marks CLEVER gets a navigation agent whatever its kind says.
    if (placed.ai) data.AI = *placed.ai;
    GameObject* e = Child(placed.name.empty() ? "Enemy " + std::to_string(placed.id) : placed.name, parent,
                          placed.position);
    e->transform().SetLocalRotation(engine::Quat::Euler({0, placed.facing, 0}));
    e->tag = std::string(Define::GAME_TAG::Enemy);
    e->layer = PhysicsLayers::Enemy;
    e->AddComponent<engine::Rigidbody>()->SetKinematic(true);
    auto* capsule = e->AddComponent<engine::CapsuleCollider>();
    capsule->SetRadius(LevelBuilder::kBodyRadius);
    capsule->SetHeight(LevelBuilder::kBodyHeight);
    // The node's origin is at the feet: with a height of 2 the centre lies at 1, and the capsule
    // spans 0 to 2 above the floor.
    capsule->SetCenter({0, LevelBuilder::kBodyHeight / 2, 0});

    auto* enemy = e->AddComponent<Enemy>();
    auto* los = e->AddComponent<EnemyLOS>();
    auto* patrol = e->AddComponent<EnemyPatrol>();
    enemy->eData = data;
    enemy->rigid = e->GetComponent<engine::Rigidbody>();
    enemy->enemyLOS = los;
    enemy->obstacle_mask = PhysicsLayers::kConeObstacles;
    enemy->enemyBullet = GameplayTemplates::EnemyBullet;
    enemy->foundAndShoot_template = GameplayTemplates::SeenMarker;
    // Those that leave their route (a clever one hunting, a boss running to another room) find their way.
    enemy->use_pathfind = boss || data.AI == ENEMY_AI::CLEVER;
    if (enemy->use_pathfind) {
        auto* agent = e->AddComponent<engine::NavMeshAgent>();
        agent->acceleration = 40;
        agent->angularSpeed = 720;
        enemy->nav_agent = agent;
    }

    GameObject* model = Child("Model", e);
    auto* animator = model->AddComponent<engine::Animator>();
    enemy->animator = animator;
    EnemyLooks::Dress(*enemy, model, data, kind.enemyName, bossColour);
    // The muzzle is 0.75 ahead, beyond the body radius of 0.4, so the point lies outside the
    // enemy's own capsule.
    enemy->_attackTransform = &Child("Muzzle", e, {0.3f, 1.1f, 0.75f})->transform();
    enemy->_attackedTranform = &Child("Attacked", e, {0, 1, 0})->transform();

    GameObject* cone = Child("Vision", e, {0, LevelBuilder::kConeHeight, 0});
    looks.Cone(cone);
    auto* vision = cone->AddComponent<EnemyVision>();
    vision->obstacle_mask = PhysicsLayers::kConeObstacles;
    vision->target = los;
    vision->alarmMaterial = looks.alarmConeMaterial();

    // Sight, cone, patrol and enemy refer to each other, so the links are made only once all four
    // exist.
    los->enemy = enemy;
    los->vision = vision;
    los->enemy_patrol = patrol;
    los->vision_mask = PhysicsLayers::kSightMask;
    patrol->type = placed.patrolType;
    patrol->enemy = enemy;
    patrol->visionGameobject = cone;
    // An enemy without patrol points gets no route node and keeps an empty target list.
    if (!placed.patrol.empty())
        patrol->patrol_targets =
            PointsOf(BuildRoute("Route " + std::to_string(placed.id), placed.patrol, routes));

    if (boss) {
        for (const LevelRoute& run : placed.runRoutes) {
            GameObject* group = BuildRoute("Run " + run.name, run.points, routes);
            // Only a run's first point is stored; the others are its siblings under the group
            // node, in order. A run without points adds no entry.
            if (group->transform().GetChildCount() > 0)
                enemy->listRunTransform.emplace_back(group->transform().GetChild(0));
        }
        // A layer belongs to a whole object, so the contact volume needs its own child while the
        // body stays on the Enemy layer. Its radius of 0.9 reaches half a metre past the body.
        GameObject* contact = Child("Contact", e);
        contact->layer = PhysicsLayers::BossContact;
        auto* trigger = contact->AddComponent<engine::SphereCollider>();
        trigger->SetRadius(LevelBuilder::kBodyRadius + 0.5f);
        trigger->SetCenter({0, 1, 0});
        trigger->SetTrigger(true);
        e->AddComponent<BossHealthBar>();
        e->AddComponent<BossEntrance>();
    }
}

void BuildCoin(const LevelCoin& placed, GameObject* parent, const LevelLooks& looks) {
    GameObject* coin = Child("Coin " + std::to_string(placed.id), parent, placed.position);
    coin->layer = PhysicsLayers::Pickup;
    auto* trigger = coin->AddComponent<engine::SphereCollider>();
    trigger->SetRadius(0.4f);
    // With radius 0.4 around a height of 0.5, the pickup volume spans 0.1 to 0.9 above the coin's
    // origin.
    trigger->SetCenter({0, 0.5f, 0});
    trigger->SetTrigger(true);
    coin->AddComponent<CoinObject>();
    looks.Coin(coin);
}

/// The stage's player (and its camera, keeping its offset) moves to the level's start, facing up the map;
/// the camera keeps to the level's floor.
void PlacePlayer(Vec3 start, const engine::Rect& floor) {
    PlayerController* player = PlayerController::existing();
    if (!player) return;
    engine::Transform& body = player->transform();
    // Taken before the body moves, as the camera is shifted by the same step: from (2, 0, 3) to a
    // start at (5, 0, 1) both move by (3, 0, -2).
    const Vec3 moved = start - body.GetPosition();
    body.SetPosition(start);
    body.SetRotation(engine::Quat::Euler({0, 180, 0}));
    // Clears any movement direction still set from before the move.
    player->_moveDir = {};
    if (auto* follow = engine::FindObjectOfType<PlayerFollow>()) {
        follow->transform().SetPosition(follow->transform().GetPosition() + moved);
        follow->bounds = floor;
    }
}

}  // namespace

GameObject* LevelBuilder::Build(const LevelMap& map, const EnemyKinds& kinds, const BossConfig& boss,
                                const StageTheme& theme) {
    const LevelLooks looks(theme);
    GameObject* root = GameObject::Create(map.name);
    looks.Mood(root);
    auto* level = root->AddComponent<LevelController>();
    // The panel is looked up when the fade is called, not while the level is being built.
    level->FadeOutInScene = [](const std::string& scene, std::function<void()> action) {
        FadePanel::instance()->FadeOutInScene(scene, std::move(action));
    };
    auto* surface = root->AddComponent<engine::NavMeshSurface>();
    // The map's corner is at the origin, so a 40 by 60 floor has its centre at (20, 0, 30).
    surface->center = {map.width / 2, 0, map.depth / 2};
    surface->size = {map.width, map.depth};
    // The same radius as the bodies' capsules, so paths leave them room beside walls.
    surface->settings.agentRadius = kBodyRadius;
    auto* lighting = root->AddComponent<LightManager>();
    lighting->enemyVision = looks.coneMaterial();
    for (const LevelLight& light : map.lights)
        lighting->lightData.push_back({light.light, light.rate, light.enemyVisionSmooth});

    // What never moves is drawn merged, by cells of the floor (see StaticBatching.h).
    GameObject* still = Child("Static", root);
    looks.Floor(still, map.width, map.depth);
    GameObject* blocks = Child("Blocks", still);
    for (const LevelBlock& block : map.blocks)
        BuildBlock(block, blocks, looks);
    // Runs after the floor and blocks are in place and covers this branch alone; enemies and coins
    // hang elsewhere because they move or vanish.
    engine::StaticBatching::Combine(*still, kStaticCell);
    GameObject* enemies = Child("Enemies", root);
    GameObject* routes = Child("Routes", root);
    for (const LevelEnemy& placed : map.enemies) {
        const EnemyData* kind = kinds.Find(placed.kind);
        if (!kind) {
            engine::Log::Error("Level " + map.name + ": enemy " + std::to_string(placed.id) +
                               " of unknown kind \"" + placed.kind + "\" left out");
            continue;
        }
        // Only a boss kind takes the stage's boss numbers; other kinds pass unchanged.
        BuildEnemy(placed, *kind, kind->revolution == ENEMY_REVOLUTION::BOSS ? kind->ForBoss(boss) : *kind,
                   enemies, routes, looks, boss.material);
    }
    GameObject* coins = Child("Coins", root);
    for (const LevelCoin& coin : map.coins)
        BuildCoin(coin, coins, looks);
    PlacePlayer(map.playerStart, {0, 0, map.width, map.depth});
    return root;
}

GameObject* LevelBuilder::Unplayable(const std::string& name, const std::string& why) {
    engine::Log::Error("Level " + name + " cannot start: " + why);
    GameObject* root = GameObject::Create(name);
    // The root still carries a controller, as a built level's does, but without the fade callback
    // that Build sets.
    root->AddComponent<LevelController>();
    root->AddComponent<UnplayableLevel>();
    return root;
}

}  // namespace game
