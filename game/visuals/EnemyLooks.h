// What an enemy looks like: the figure in its kind's uniform with a face and its kind's headgear (a
// guard's cap, a veteran's helmet, a runner's headband, a hunter's hood and goggles, a sentry's lamp
// helmet), a rifle, a soft shadow, the blood pool it leaves (hidden until it dies) and the figure lying
// on its back as its dead shape; it flashes white when hit and bursts when killed. A boss is bigger, in its
// own colour from the catalogue, with a horned helmet, glowing eyes and a heavy gun.
#pragma once

#include <optional>

#include "engine/base/Math.h"
#include "engine/core/GameObject.h"
#include "game/content/EnemyKinds.h"

namespace game {

class Enemy;

class EnemyLooks {
public:
    /// Dresses `enemy` (whose object is the enemy's root) under its model node: body (skinMesh and
    /// dieMesh), gun (gunObject, carried 0.3 m right of the centre, 1.1 m up, reaching 0.75 m forward),
    /// headgear (phukienObject) and blood pool (BloodObject); `bossColour` is the catalogue's colour of
    /// the stage's boss.
    static void Dress(Enemy& enemy, engine::GameObject* model, const EnemyData& data,
                      engine::Color bossColour);
};

}  // namespace game
