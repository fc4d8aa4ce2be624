// The level maps of the stages, each read and checked the first time its level is placed, then kept.
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "game/content/EnemyKinds.h"
#include "game/content/LevelMapReader.h"
#include "game/content/StageList.h"

namespace game {

class LevelLibrary {
public:
    /// Maps are `<levelsDir>/<name>.json`; `kinds` and `stages` must outlive the library.
    LevelLibrary(std::filesystem::path levelsDir, const EnemyKinds& kinds, const StageList& stages)
        : dir_(std::move(levelsDir)), kinds_(kinds), stages_(stages), reader_(kinds) {}

    /// The map of level `name` with what its check found, or its refusal (faults, and a boss the stage
    /// list does not expect, are logged on the first read).
    const engine::Result<LevelMap>& Get(const std::string& name);

private:
    std::filesystem::path dir_;
    const EnemyKinds& kinds_;
    const StageList& stages_;
    LevelMapReader reader_;
    std::map<std::string, engine::Result<LevelMap>> maps_;
};

}  // namespace game
