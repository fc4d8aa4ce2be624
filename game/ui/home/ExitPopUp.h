// Asks whether to quit; opened by the back key on a bare home screen. Yes quits the way closing the
// window does, so the records are saved; no closes the question.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/ui/framework/PopupUI.h"

namespace game {

class ExitPopUp : public PopupUI<ExitPopUp> {
public:
    engine::Ref<engine::Button> yesButton;
    engine::Ref<engine::Button> noButton;

    /// The popup's template (ExitPopUpTemplate.cpp).
    static engine::GameObject* BuildTemplate();

    /// What the back key does when no popup takes it: on the home screen, with nothing over it and no
    /// loading screen, it asks whether to quit.
    static void OpenOnHomeBackKey();

    void OnButtonYesClick();
    void OnButtonNoClick() { Close(); }

protected:
    void PopupAwake() override;
};

}  // namespace game
