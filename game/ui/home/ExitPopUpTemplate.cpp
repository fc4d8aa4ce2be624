#include "game/ui/framework/UiBuild.h"
#include "game/ui/home/ExitPopUp.h"

namespace game {

engine::GameObject* ExitPopUp::BuildTemplate() {
    auto* popup = ui::NewPopup<ExitPopUp>("ExitPopUp", {860, 600});
    engine::GameObject* window = popup->window.Get();
    ui::Label("TxtTitle", window, {0, 180}, {780, 100}, "QUIT GAME?", 76, ui::kGold);
    ui::Label("TxtMessage", window, {0, 50}, {760, 120}, "Your progress is saved.", 48);
    popup->noButton = ui::Button("BtnNo", window, {-190, -160}, {320, 140}, "NO", ui::kGold, 60);
    popup->yesButton =
        ui::Button("BtnYes", window, {190, -160}, {320, 140}, "YES", ui::kDanger, 60, ui::kText);
    return &popup->gameObject();
}

}  // namespace game
