// Registers the scenes ("Init", "Home", "Game0" ... "Game11") and the templates of the game.
#pragma once

#include "game/core/GameRandom.h"
#include "game/scenes/GameContent.h"
#include "game/services/GameServices.h"

namespace game {

/// Registers every scene and template builder; the builders keep `content` and the services bundle,
/// which the Init scene hands to the game's managers, and seed the game's random draws with `seed`.
/// `content` and the services must outlive the engine; a service left null is off.
void RegisterGameScenes(const GameContent& content, GameServices services = {},
                        uint64_t seed = GameRandom::kDefaultSeed);

/// Connects what lower modules ask or report to the higher ones that answer: the analytics facade's admin
/// switch to the configuration's, a character bought with coins to the log server's coin flow. The Init
/// scene does it for the run; a test that builds no Init scene does it itself.
void ConnectLowerLayerReports();

/// Resource path of a level template by its name in the stage list.
std::string LevelTemplatePath(const std::string& levelName);

}  // namespace game
