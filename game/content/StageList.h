// The levels of each stage scene, read from data/stages.json.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/Result.h"

namespace game {

class EnemyKinds;

struct StageList {
    /// stages[n] lists the level names of scene "Game<n>" in play order.
    std::vector<std::vector<std::string>> stages;
    /// themes[n] names the look of scene "Game<n>" in data/themes.json; empty when the file names none,
    /// and every stage wears the first theme by name.
    std::vector<std::string> themes;

    /// Twelve stage scenes exist; later stages reuse scenes 3..11.
    static constexpr int kStageScenes = 12;

    /// For each stage, the kind its boss fights as (its enemyName in data/enemies.json), found in the
    /// stage's maps in `levelsDir` from its last level; empty for a stage whose maps hold no boss (or
    /// cannot be read).
    std::vector<std::string> BossKinds(const EnemyKinds& kinds, const std::filesystem::path& levelsDir) const;

    /// The list, or an error naming the file and what is wrong.
    static engine::Result<StageList> Load(const std::filesystem::path& file);
};

}  // namespace game
