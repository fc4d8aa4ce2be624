/*
 * Lays out a window 860 by 520 in which the message (y -84 to 240) ends above the button (y -230
 * to -110), and stores both in the fields TextPopup works through.
 */
#include "game/ui/framework/MessagePopup.h"
#include "game/ui/framework/UiBuild.h"

namespace game {

engine::GameObject* MessagePopup::BuildTemplate() {
    auto* popup = ui::NewPopup<MessagePopup>("MessagePopup", {860, 520});
    engine::GameObject* window = popup->window.Get();
    popup->message = ui::Localize(ui::Label("Message", window, {0, 78}, {780, 324}, "", 54), "");
    popup->_closeBtn =
        ui::Localize(ui::Button("CloseButton", window, {0, -170}, {320, 120}, "", ui::kGold, 48), "OK");
    return &popup->gameObject();
}

}  // namespace game
