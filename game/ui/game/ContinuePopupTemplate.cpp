/*
 * Lays out the popup shown after a loss and stores its two buttons, which PopupAwake later wires
 * and lowers.
 */
#include "game/ui/framework/UiBuild.h"
#include "game/ui/game/ContinuePopup.h"

namespace game {

engine::GameObject* ContinuePopup::BuildTemplate() {
    auto* popup = ui::NewPopup<ContinuePopup>("ContinuePopup", {880, 940});
    engine::GameObject* window = popup->window.Get();
    ui::Localize(ui::Label("Title", window, {0, 350}, {820, 110}, "", 76, ui::kDanger), "YOU_WERE_SEEN");
    ui::Localize(ui::Label("Question", window, {0, 240}, {820, 80}, "", 48), "CONTINUE_QUESTION");
    ui::Picture("Heart", window, {0, 60}, {220, 220}, "heart_round", ui::kHeal);
    // The same position and size as the picture above, so the heart sign sits centred on the
    // round.
    ui::Label("HeartText", window, {0, 60}, {220, 220}, "\u2665", 150);
    popup->btnContinue = ui::Localize(
        ui::Button("BtnContinue", window, {0, -170}, {620, 160}, "", ui::kVideo, 64), "REVIVE_VIDEO");
    popup->btnNoThank = ui::NoThanksButton(window, {0, -350});
    return &popup->gameObject();
}

}  // namespace game
