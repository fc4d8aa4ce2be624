/*
 * Builds the tip popup's object tree in code and fills the component's two references; btnGotIt
 * has to be set before PopupAwake runs, which dereferences it.
 */
#include "TipPopup.h"
#include "game/ui/framework/UiBuild.h"

namespace gametest {

engine::GameObject* TipPopup::BuildTemplate() {
    namespace ui = game::ui;
    auto* popup = ui::NewPopup<TipPopup>("TipPopup", {800, 600});
    engine::GameObject* window = popup->window.Get();
    popup->txtTip = ui::Label("TxtTip", window, {0, 120}, {740, 200}, "Walk behind the guards", 48);
    popup->btnGotIt = ui::Button("BtnGotIt", window, {0, -180}, {400, 140}, "GOT IT", ui::kGold);
    return &popup->gameObject();
}

}  // namespace gametest
