#include "game/ui/home/ExitPopUp.h"

#include "engine/platform/Application.h"
#include "game/ui/framework/FadePanel.h"
#include "game/ui/framework/UIHelper.h"
#include "game/ui/home/HomePanel.h"

namespace game {

void ExitPopUp::OpenOnHomeBackKey() {
    const FadePanel* fader = FadePanel::existing();
    if (!HomePanel::existing() || UIHelper::AnyPopupShown() ||
        (fader && fader->canvas && fader->canvas->IsActiveSelf()))
        return;
    UIHelper::ShowPopUp("ExitPopUp");
}

void ExitPopUp::PopupAwake() {
    if (yesButton) yesButton->onClick.AddListener([this] { OnButtonYesClick(); });
    if (noButton) noButton->onClick.AddListener([this] { OnButtonNoClick(); });
}

void ExitPopUp::OnButtonYesClick() {
    // The application's own quit: the loop ends after this frame and saves on the way out.
    engine::Application::Quit();
}

}  // namespace game
