/*
 * Builds the collision matrix from a short table of touching pairs and hands it to the physics
 * world together with the query and grid settings. A pair of game layers missing from the table
 * does not collide.
 */
#include "game/gameplay/PhysicsLayers.h"

#include <array>
#include <utility>

namespace game {

const char* PhysicsLayers::Name(int layer) {
    switch (layer) {
        // This is the class's constant for layer 0, not the switch's fallback label.
        case Default:
            return "Default";
        case Wall:
            return "Wall";
        case Player:
            return "Player";
        case Enemy:
            return "Enemy";
        case PlayerAttack:
            return "PlayerAttack";
        case PlayerBullet:
            return "PlayerBullet";
        case EnemyBullet:
            return "EnemyBullet";
        case Pickup:
            return "Pickup";
        case BossContact:
            return "BossContact";
        default:
            return "Layer";
    }
}

engine::LayerMatrix PhysicsLayers::Collisions() {
    constexpr std::array kLayers = {Wall,        Player, Enemy,       PlayerAttack, PlayerBullet,
                                    EnemyBullet, Pickup, BossContact, BulletBody};
    // The two bullet layers have no pair with Wall; a bullet meets walls through its BulletBody
    // core alone.
    constexpr std::array<std::pair<int, int>, 9> kTouching = {{
        {Wall, Player},
        {Wall, Enemy},
        {Wall, BulletBody},
        {Player, Enemy},
        {Player, EnemyBullet},
        {Player, Pickup},
        {Player, BossContact},
        {Enemy, PlayerAttack},
        {Enemy, PlayerBullet},
    }};
    engine::LayerMatrix m;
    // Clears the pairs among the listed layers first, so the table alone decides them. Layer 0 is
    // not listed and keeps the matrix's initial setting.
    for (int a : kLayers)
        for (int b : kLayers)
            m.Set(a, b, false);
    for (auto [a, b] : kTouching)
        m.Set(a, b, true);
    return m;
}

engine::PhysicsSettings PhysicsLayers::Settings() {
    engine::PhysicsSettings s;
    s.collisions = Collisions();
    s.queriesHitTriggers = false;
    s.floorHeight = 0;
    s.gridCellSize = 1.0f;
    return s;
}

}  // namespace game
