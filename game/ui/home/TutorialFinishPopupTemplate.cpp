#include "game/ui/framework/UiBuild.h"
#include "game/ui/home/TutorialFinishPopup.h"

namespace game {

engine::GameObject* TutorialFinishPopup::BuildTemplate() {
    auto* popup = ui::NewPopup<TutorialFinishPopup>("TutorialFinishPopup", {900, 720});
    engine::GameObject* window = popup->window.Get();
    ui::Picture("Icon", window, {0, 230}, {130, 130}, "Sprites/Icons/Check", ui::kVideo);
    ui::Label("TxtTitle", window, {0, 110}, {820, 100}, "WELL DONE!", 76, ui::kGold);
    popup->message =
        ui::Label("Message", window, {0, -20}, {780, 160}, "You have finished the tutorial.", 48);
    popup->_closeBtn = ui::Button("CloseButton", window, {0, -220}, {420, 140}, "OK", ui::kGold);
    return &popup->gameObject();
}

}  // namespace game
