// The data the scene builders put into the scenes: read once at start-up from the data folder.
#pragma once

#include <filesystem>
#include <string>

#include "engine/base/Result.h"
#include "game/content/Catalogue.h"
#include "game/content/EnemyKinds.h"
#include "game/content/GunsData.h"
#include "game/content/Settings.h"
#include "game/content/StageList.h"
#include "game/content/StageThemes.h"
#include "game/scenes/SoundBank.h"

namespace game {

struct GameContent {
    Catalogue catalogue;
    StageList stages;
    StageThemes themes;
    Settings settings;
    std::string texts;  ///< the interface text table (CSV, a column per language)
    SoundBank sounds;
    EnemyKinds enemyKinds;  ///< the kinds the level maps name
    GunsData guns;          ///< gun and sword levels
    /// Where the level maps are (read when their level is first placed).
    std::filesystem::path levelsDir;

    /// The look of stage scene `stage` (0 .. 11).
    const StageTheme& ThemeOf(int stage) const;

    /// Reads catalogue.json, stages.json, themes.json, settings.json, texts.csv, enemies.json and guns.json
    /// from `dataDir`; a refusal names the file and the reason, and nothing is returned (the game must not
    /// run on half its data).
    static engine::Result<GameContent> Load(const std::filesystem::path& dataDir);
};

}  // namespace game
