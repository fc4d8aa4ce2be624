/*
 * Binds the button to the configured transform skill and passes its use to the player; without a
 * player a use does nothing.
 */
#include "game/ui/game/OnGameTransformUI.h"

#include "game/catalogue/GlobalConfig.h"
#include "game/gameplay/PlayerController.h"

namespace game {

void OnGameTransformUI::WillSetup() {
    OnGameItemUI::WillSetup();
    _transform = TransformItem(GlobalConfig::instance()->transformSkill);
    ShowItem(_transform);
    // Comes after ShowItem so that the disguise has the last word on the icon.
    if (imgIcon && !disguiseIcon.empty()) imgIcon->sprite = disguiseIcon;
}

void OnGameTransformUI::UseItem() {
    if (PlayerController* player = PlayerController::existing()) player->ActiveTransforms();
}

}  // namespace game
