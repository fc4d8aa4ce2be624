// One level as the game places it, read from a Tiled map (see data/levels/README.md). Plain records in
// world metres on the floor plane: map x is world x, map y is world z, y is up; the floor spans
// [0, width] x [0, depth].
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "game/content/EnemyTypes.h"

namespace game {

enum class LevelBlockKind { Wall, Crate };

/// A static box standing on the floor: it stops bodies, bullets and sight.
struct LevelBlock {
    int id = 0;  ///< the map object's id, for messages
    LevelBlockKind kind = LevelBlockKind::Wall;
    engine::Vec3 center;  ///< y is half the height
    engine::Vec3 size;    ///< x width, y height, z depth (metres)
};

/// Points walked in order.
struct LevelRoute {
    int id = 0;  ///< the polyline object's id, or the group layer's
    std::string name;
    std::vector<engine::Vec3> points;
};

struct LevelEnemy {
    int id = 0;
    std::string name;
    std::string kind;  ///< a kind of data/enemies.json
    engine::Vec3 position;
    float facing = 0;  ///< yaw in degrees, [0, 360): 0 faces +z (down the map), 90 faces +x (right)
    EnemyPatrolType patrolType = EnemyPatrolType::Rewind;
    std::optional<ENEMY_AI> ai;  ///< replaces the kind's AI when set
    /// The patrol targets in walking order; the enemy's own position is not among them. A FacingOnly enemy
    /// drawn without a route gets one point ahead along its facing.
    std::vector<engine::Vec3> patrol;
    int patrolRouteId = 0;              ///< the route's object id; 0 when none was drawn
    std::vector<LevelRoute> runRoutes;  ///< a boss's hiding routes, in the order it takes them
};

struct LevelCoin {
    int id = 0;
    engine::Vec3 position;
};

/// One lighting setup the level may be lit by, chosen at random by weight.
struct LevelLight {
    int id = 0;                      ///< 0 for the default setup of a map that names none
    std::string light;               ///< template resource path of the setup
    int rate = 1;                    ///< weight
    float enemyVisionSmooth = 0.5f;  ///< the vision cones' material smoothness under this light
};

enum class LevelFaultEffect {
    Dropped,  ///< the object is left out of the level
    Ignored,  ///< the object stays; the faulty part is ignored or replaced by its default
    Refused,  ///< the level cannot be played
};

struct LevelFault {
    std::string file;
    int objectId = 0;    ///< the map object's id; 0 for the map as a whole
    bool layer = false;  ///< objectId names a layer (a run group)
    std::string reason;
    LevelFaultEffect effect = LevelFaultEffect::Dropped;

    /// "data/levels/a.json: object 12: unknown enemy kind "ninja" ...", or "<file>: <reason>" for the map.
    std::string Message() const;
};

struct LevelMap {
    std::vector<LevelFault> faults;  ///< what the check left out or ignored, in the order found
    std::string name;                ///< the map file's name without ".json"
    float width = 0;                 ///< floor size along x, metres
    float depth = 0;                 ///< floor size along z, metres
    int playerStartId = 0;
    engine::Vec3 playerStart;
    std::vector<LevelBlock> blocks;   ///< walls and crates
    std::vector<LevelEnemy> enemies;  ///< in map order: the level's hierarchy order
    std::vector<LevelCoin> coins;
    std::vector<LevelLight> lights;  ///< never empty
};

}  // namespace game
