// The levels of each stage scene, read from data/stages.json.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/Result.h"

namespace game {

class EnemyKinds;
struct LevelMap;

struct StageList {
    /// stages[n] lists the level names of scene "Game<n>" in play order.
    std::vector<std::vector<std::string>> stages;
    /// themes[n] names the look of scene "Game<n>" in data/themes.json; empty when the file names none,
    /// and every stage wears the first theme by name.
    std::vector<std::string> themes;

    /// Twelve stage scenes exist; later stages reuse scenes 3..11.
    static constexpr int kStageScenes = 12;

    /// bosses[n] is the kind (a name of data/enemies.json, as the maps write it) of the boss in the last
    /// level of scene "Game<n>"; empty when the file names none. The window needs it before any map is
    /// read, so it is stated here and checked against the maps as they are read.
    std::vector<std::string> bosses;

    /// For each stage, the build its boss fights in (its kind's enemyName); empty, with an error logged,
    /// for a stage whose named kind is missing or no boss.
    std::vector<std::string> BossKinds(const EnemyKinds& kinds) const;
    /// Logs a warning for each boss in `map` (a level of these stages) of another kind than its stage's
    /// entry in `bosses` says.
    void CheckBoss(const LevelMap& map, const EnemyKinds& kinds) const;

    /// The list, or an error naming the file and what is wrong.
    static engine::Result<StageList> Load(const std::filesystem::path& file);
};

}  // namespace game
