// The game's physics layers and which of them touch: the one place the project's collision settings
// live. Layer 9 is the player's body, the layer a boss's contact volume reacts to.
#pragma once

#include <cstdint>

#include "engine/physics/LayerMatrix.h"
#include "engine/physics/PhysicsSettings.h"

namespace game {

class PhysicsLayers {
public:
    static constexpr int Default = 0;
    static constexpr int Wall = 8;           ///< walls and crates: stop bodies, bullets and sight
    static constexpr int Player = 9;         ///< the player's body; what a boss's contact reacts to
    static constexpr int Enemy = 10;         ///< enemies' bodies
    static constexpr int PlayerAttack = 11;  ///< the player's weapon-range sphere
    static constexpr int PlayerBullet = 12;
    static constexpr int EnemyBullet = 13;
    static constexpr int Pickup = 14;       ///< coins
    static constexpr int BossContact = 15;  ///< a boss's contact volume
    static constexpr int BulletBody = 16;   ///< a bullet's solid core: walls stop it, nothing else does

    /// What the cones' rays stop at: walls and crates.
    static constexpr uint32_t kConeObstacles = engine::LayerBit(Wall);
    /// What a sight test's ray may meet: a wall hides the target, the target's own body shows it.
    static constexpr uint32_t kSightMask = engine::LayerBit(Wall) | engine::LayerBit(Player);

    /// The layer name for messages ("Wall"), or "Layer N" for one the game does not use.
    static const char* Name(int layer);
    /// Which layers touch: walls stop bodies and bullets; the player meets enemies, enemy bullets, coins
    /// and a boss's contact volume; enemies meet the weapon sphere and the player's bullets.
    static engine::LayerMatrix Collisions();
    /// The settings the game's physics world is made with (ray casts ignore triggers).
    static engine::PhysicsSettings Settings();
};

}  // namespace game
