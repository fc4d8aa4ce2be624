#include "game/visuals/HiddenFormLook.h"

namespace game {

void HiddenFormLook::LateUpdate() {
    if (!shimmer) return;
    const PlayerController* p = player.Get();
    // The form is chosen a frame before the avatar goes: wait until it is gone.
    const bool hidden = p && p->playerState == PlayerController::PLAYER_STATE::INVI && p->animator &&
                        p->animator->transform().GetLocalScale().x == 0;
    if (shimmer->IsActiveSelf() != hidden) shimmer->SetActive(hidden);
}

}  // namespace game
