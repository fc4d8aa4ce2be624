/*
 * Records which special skills are on; only speed acts on the player from here, the disguise and
 * invisibility being plain flags for others to read.
 */
#include "game/gameplay/PlayerSkillController.h"

#include "game/gameplay/PlayerController.h"

namespace game {

void PlayerSkillController::ActivateSpecialSkill(SPECIAL_TYPE special, bool activate) {
    switch (special) {
        case SPECIAL_TYPE::SPEED:
            isSpecialSpeed = activate;
            // With no player present the flag is still set, but no speed factor changes.
            if (PlayerController* player = PlayerController::existing())
                player->increaseSpeed = activate ? 1.1f : 1.0f;
            break;
        case SPECIAL_TYPE::INVISIBLE:
            isSpecialInvisible = activate;
            break;
        case SPECIAL_TYPE::TRANSFORM:
            isSpecialTransform = activate;
            break;
        case SPECIAL_TYPE::MAGNET:
            break;
    }
}

}  // namespace game
