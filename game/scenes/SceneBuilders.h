// Registers the scenes ("Init", "Home", "Game0" ... "Game11") and the templates of the game.
#pragma once

#include "game/scenes/GameContent.h"

namespace game {

/// Registers every scene and template builder; the builders keep a reference to `content`, which must
/// outlive the engine.
void RegisterGameScenes(const GameContent& content);

/// Resource path of a level template by its name in the stage list.
std::string LevelTemplatePath(const std::string& levelName);

}  // namespace game
