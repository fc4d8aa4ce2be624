/*
 * Builds the physics world from the game's layer settings; navigation_, declared first, is
 * constructed before it and destroyed after it.
 */
#include "game/gameplay/GameplaySystems.h"

#include "game/gameplay/PhysicsLayers.h"

namespace game {

GameplaySystems::GameplaySystems() : physics_(PhysicsLayers::Settings()) {}

}  // namespace game
