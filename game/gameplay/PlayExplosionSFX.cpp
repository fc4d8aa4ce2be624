/*
 * Asks the shared sound manager for one explosion sound at start.
 */
#include "game/gameplay/PlayExplosionSFX.h"

#include "game/services/audio/SoundManager.h"

namespace game {

void PlayExplosionSFX::Start() {
    SoundManager::instance()->PlayExplosion();
}

}  // namespace game
