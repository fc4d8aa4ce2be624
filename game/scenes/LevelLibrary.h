// The level maps of the stages, each read and checked the first time its level is placed, then kept.
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "game/content/EnemyKinds.h"
#include "game/content/LevelMapReader.h"

namespace game {

class LevelLibrary {
public:
    /// Maps are `<levelsDir>/<name>.json`; `kinds` must outlive the library.
    LevelLibrary(std::filesystem::path levelsDir, const EnemyKinds& kinds)
        : dir_(std::move(levelsDir)), reader_(kinds) {}

    /// The map of level `name` with what its check found, or its refusal (faults are logged on the first
    /// read).
    const engine::Result<LevelMap>& Get(const std::string& name);

private:
    std::filesystem::path dir_;
    LevelMapReader reader_;
    std::map<std::string, engine::Result<LevelMap>> maps_;
};

}  // namespace game
