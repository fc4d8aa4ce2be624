/*
 * Hands the picked skill to the existing player according to its type, then reports to the caller.
 * Only speed passes the item's value along.
 */
#include "game/gameplay/SpecialSkill.h"

#include "game/gameplay/PlayerController.h"

namespace game {

void SpecialSkill::Pick(const Callback& callback) {
    if (PlayerController* player = PlayerController::existing()) {
        switch (type) {
            case SPECIAL_TYPE::SPEED:
                player->Speed(value);
                break;
            case SPECIAL_TYPE::TRANSFORM:
                player->ActiveTransforms();
                break;
            case SPECIAL_TYPE::INVISIBLE:
                player->ActiveInvisible();
                break;
            case SPECIAL_TYPE::MAGNET:
                player->ActiveMagnet();
                break;
        }
    }
    // Reported even when no player exists and nothing was switched on.
    if (callback) callback(true);
}

}  // namespace game
