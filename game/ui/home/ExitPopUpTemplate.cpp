/*
 * Builds the quit question as an 860 by 600 popup and hands its two buttons to the component,
 * whose PopupAwake gives them their clicks.
 */
#include "game/ui/framework/UiBuild.h"
#include "game/ui/home/ExitPopUp.h"

namespace game {

engine::GameObject* ExitPopUp::BuildTemplate() {
    auto* popup = ui::NewPopup<ExitPopUp>("ExitPopUp", {860, 600});
    engine::GameObject* window = popup->window.Get();
    ui::Localize(ui::Label("TxtTitle", window, {0, 180}, {780, 100}, "", 76, ui::kGold), "EXIT_TITLE");
    ui::Localize(ui::Label("TxtMessage", window, {0, 50}, {760, 120}, "", 48), "EXIT_SAVED");
    // Centres 380 apart and a width of 320 leave a gap of 60 between the two buttons.
    popup->noButton =
        ui::Localize(ui::Button("BtnNo", window, {-190, -160}, {320, 140}, "NO", ui::kGold, 60), "NO");
    popup->yesButton = ui::Localize(
        ui::Button("BtnYes", window, {190, -160}, {320, 140}, "YES", ui::kDanger, 60, ui::kText), "YES");
    return &popup->gameObject();
}

}  // namespace game
