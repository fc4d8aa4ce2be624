/*
 * Builds the tutorial's closing window from top to bottom: icon, title, message and OK button. The
 * texts start empty or in English and are then bound to their keys.
 */
#include "game/ui/framework/UiBuild.h"
#include "game/ui/home/TutorialFinishPopup.h"

namespace game {

engine::GameObject* TutorialFinishPopup::BuildTemplate() {
    auto* popup = ui::NewPopup<TutorialFinishPopup>("TutorialFinishPopup", {900, 720});
    engine::GameObject* window = popup->window.Get();
    ui::Picture("Icon", window, {0, 230}, {130, 130}, "Sprites/Icons/Check", ui::kVideo);
    ui::Localize(ui::Label("TxtTitle", window, {0, 110}, {820, 100}, "", 76, ui::kGold), "WELL_DONE");
    popup->message =
        ui::Localize(ui::Label("Message", window, {0, -20}, {780, 160}, "", 48), "TUTORIAL_FINISH");
    // Message and button go into inherited fields; the popup's own class declares neither.
    popup->_closeBtn =
        ui::Localize(ui::Button("CloseButton", window, {0, -220}, {420, 140}, "OK", ui::kGold), "OK");
    return &popup->gameObject();
}

}  // namespace game
