/*
 * Assembles the update prompt in code: a star icon, a title, a message and two buttons, all given
 * the popup's window as parent. Of these, just the two buttons are kept on the component, and the
 * object returned is the one that carries it.
 */
#include "game/ui/framework/UiBuild.h"
#include "game/ui/home/UpdatePopup.h"

namespace game {

engine::GameObject* UpdatePopup::BuildTemplate() {
    auto* popup = ui::NewPopup<UpdatePopup>("UpdatePopup", {900, 860});
    engine::GameObject* window = popup->window.Get();
    ui::Picture("Icon", window, {0, 300}, {130, 130}, "Sprites/Icons/Star", ui::kGold);
    ui::Localize(ui::Label("TxtTitle", window, {0, 180}, {820, 100}, "", 76, ui::kGold), "UPDATE_TITLE");
    ui::Localize(ui::Label("TxtMessage", window, {0, 40}, {840, 170}, "", 46), "UPDATE_MESSAGE");
    popup->btnUpdate = ui::Localize(
        ui::Button("BtnUpdate", window, {0, -150}, {460, 150}, "UPDATE", ui::kGold, 64), "UPDATE");
    popup->btnClose = ui::Localize(
        ui::Button("BtnClose", window, {0, -320}, {420, 110}, "", ui::kPanelLight, 46, {1, 1, 1, 0.85f}),
        "LATER");
    return &popup->gameObject();
}

}  // namespace game
