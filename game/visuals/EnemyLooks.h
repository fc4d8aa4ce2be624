// What an enemy looks like: the figure in its kind's uniform with a face and its kind's headgear (a
// guard's cap, a veteran's helmet, a runner's headband, a hunter's hood and goggles, a sentry's lamp
// helmet), a rifle, a soft shadow, the blood pool it leaves (hidden until it dies) and the figure lying
// on its back as its dead shape. A boss is bigger, in its own colour from the catalogue, with a heavy gun
// and the outline of its kind: a broad horned brute, a tall hooded stalker, or a cloaked phantom.
#pragma once

#include <optional>
#include <string_view>

#include "engine/base/Math.h"
#include "engine/core/GameObject.h"
#include "game/content/EnemyKinds.h"

namespace game {

class Enemy;

class EnemyLooks {
public:
    /// Dresses `enemy` (whose object is the enemy's root) under its model node: body (skinMesh and
    /// dieMesh), gun (gunObject, carried 0.3 m right of the centre, 1.1 m up, reaching 0.75 m forward),
    /// headgear (phukienObject) and blood pool (BloodObject). `kindName` is the enemyName of the kind
    /// in data/enemies.json (a boss's own name replaces it in `data`), which picks a boss's outline;
    /// `bossColour` is the catalogue's colour of the stage's boss.
    static void Dress(Enemy& enemy, engine::GameObject* model, const EnemyData& data, std::string_view kindName,
                      engine::Color bossColour);
};

}  // namespace game
