// The enemy kinds of data/enemies.json: the numbers of each kind of enemy a level map may name.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Result.h"
#include "game/content/EnemyTypes.h"

namespace game {

struct BossConfig;

/// The numbers of one enemy kind (defaults in the initialisers).
struct EnemyData {
    std::string enemyName;
    int damage = 1;                ///< carried, not used: every bullet deals 1
    int health = 1;                ///< hits it takes
    float attackColdownTimer = 1;  ///< seconds between shots
    int currency = 10;             ///< carried, not used
    float speed = 1;               ///< metres per second at multiplier 1
    float rotate_speed = 120;      ///< degrees per frame at multiplier 1
    ENEMY_AI AI = ENEMY_AI::NORMAL;
    ENEMY_REVOLUTION revolution = ENEMY_REVOLUTION::ENEMY;
    float vision_angle = 30;      ///< full cone opening, degrees; 0 or above 1
    float vision_range = 10;      ///< metres
    float vision_height = 1;      ///< metres above the cone a target may stand and still be seen
    float idleTimer = 2;          ///< seconds of pause at a patrol point
    float idleRotateAngle = 180;  ///< degrees of the look-around at a patrol point
    float idleRotateSpeed = 30;   ///< scales the look-around's duration

    /// The boss of one stage: this kind's behaviour with the stage's health and shot cool-down from the
    /// catalogue's boss entry.
    EnemyData ForBoss(const BossConfig& boss) const;
};

class EnemyKinds;
class EnemyKinds {
public:
    /// Kind name (as the maps write it) to its numbers.
    std::map<std::string, EnemyData, std::less<>> kinds;

    /// The kind, or null.
    const EnemyData* Find(std::string_view kind) const;
    /// "agile, boss_brute, clever, guard": the kind names for messages.
    std::string Names() const;

    /// Reads and checks the file: a whole set of kinds or an error naming the path, the JSON pointer and
    /// what is wrong ("data/enemies.json: /kinds/guard/vision_angle: ...").
    static engine::Result<EnemyKinds> Load(const std::filesystem::path& path);
    /// The same checks on text already in memory; `sourceName` stands for the path in messages.
    static engine::Result<EnemyKinds> Parse(std::string_view jsonText, std::string_view sourceName);
};

}  // namespace game
