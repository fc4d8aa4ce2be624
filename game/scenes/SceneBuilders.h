// Registers the scenes ("Init", "Home", "Game0" ... "Game11") and the templates of the game.
#pragma once

#include "game/scenes/GameContent.h"
#include "game/services/GameServices.h"

namespace game {

/// Registers every scene and template builder; the builders keep `content` and the services bundle,
/// which the Init scene hands to the game's managers. Both must outlive the engine; a service left null is
/// off.
void RegisterGameScenes(const GameContent& content, GameServices services = {});

/// Resource path of a level template by its name in the stage list.
std::string LevelTemplatePath(const std::string& levelName);

}  // namespace game
