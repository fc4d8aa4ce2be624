/*
 * Asks the shared sound manager for one shot sound at start.
 */
#include "game/gameplay/PlayShootSFX.h"

#include "game/services/audio/SoundManager.h"

namespace game {

void PlayShootSFX::Start() {
    SoundManager::instance()->PlayShoot();
}

}  // namespace game
