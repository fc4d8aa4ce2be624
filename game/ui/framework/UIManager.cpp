/*
 * Acts on the release of Escape and stops at the first live entry; the fallback runs only when
 * every entry answered null.
 */
#include "game/ui/framework/UIManager.h"

#include "engine/platform/Input.h"

namespace game {

void UIManager::Update() {
    if (!engine::Input::GetKeyUp(engine::Key::Escape)) return;
    for (const auto& live : backKeyPopups)
        if (PopupBase* popup = live()) {
            popup->Close();
            return;
        }
    if (backKeyUnclaimed) backKeyUnclaimed();
}

}  // namespace game
