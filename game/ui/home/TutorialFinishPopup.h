// The end of the tutorial: a message, and a close button that starts the progress again from the first
// stage and takes the player home.
#pragma once

#include "engine/core/GameObject.h"
#include "game/ui/framework/TextPopup.h"

namespace game {

class TutorialFinishPopup : public TextPopup<TutorialFinishPopup> {
public:
    /// The popup's template (TutorialFinishPopupTemplate.cpp).
    static engine::GameObject* BuildTemplate();

    /// Progress back to the first level of the first stage, then home.
    void OnButtonCloseClick();

protected:
    void OnCloseButton() override { OnButtonCloseClick(); }
};

}  // namespace game
