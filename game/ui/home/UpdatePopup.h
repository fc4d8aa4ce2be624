// Offered once a run when a newer version of the game is published: the update button opens the store
// page. When the remote configuration forces the update there is no close button.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/ui/framework/PopupUI.h"

namespace game {

class UpdatePopup : public PopupUI<UpdatePopup> {
public:
    engine::Ref<engine::Button> btnUpdate;
    engine::Ref<engine::Button> btnClose;

    /// The popup's template (UpdatePopupTemplate.cpp).
    static engine::GameObject* BuildTemplate();

    /// Opens the store page (when the platform has one) and closes.
    void OnButtonUpdateClicked();

protected:
    void PopupAwake() override;
};

}  // namespace game
