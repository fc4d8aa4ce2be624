// The weapons in hand, along the holder's +z (its muzzle or point forward): the player's three swords
// and four guns by level, longer and finer the higher the level, and an enemy's rifle.
#pragma once

#include "engine/core/GameObject.h"

namespace game {

class WeaponLooks {
public:
    /// Sword of level `level` (0 tanto, 1 katana, 2 nodachi; higher ones as the nodachi) under `holder`.
    static void Sword(engine::GameObject* holder, int level);
    /// Gun of level `level` (0 pistol, 1 revolver, 2 carbine, 3 magnum and up) under `holder`; its muzzle
    /// lies 0.45 m ahead of the holder.
    static void Gun(engine::GameObject* holder, int level);
    /// An enemy's rifle under `holder`, from 0.2 m behind to 0.3 m ahead of it; `heavy` for a boss.
    static void EnemyGun(engine::GameObject* holder, bool heavy);
};

}  // namespace game
