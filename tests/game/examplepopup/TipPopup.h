// An example of what adding a popup takes: this component, its template beside it (TipPopupTemplate.cpp)
// and one row in a popup table.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/framework/PopupUI.h"

namespace gametest {

/// A tip with a button that dismisses it.
class TipPopup : public game::PopupUI<TipPopup> {
public:
    engine::Ref<engine::Text> txtTip;
    engine::Ref<engine::Button> btnGotIt;

    static engine::GameObject* BuildTemplate();

protected:
    void PopupAwake() override {
        btnGotIt->onClick.AddListener([this] { Close(); });
    }
};

}  // namespace gametest
