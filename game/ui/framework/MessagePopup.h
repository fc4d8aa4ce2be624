// The framework's own text popup.
#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Text.h"
#include "game/ui/framework/PopupUI.h"

namespace game {

class MessagePopup : public PopupUI<MessagePopup>, public engine::PointerReceiver {
public:
    engine::Ref<engine::Text> message;
    engine::Ref<engine::Button> _closeBtn;  ///< may be absent

    /// The template "MessagePopup" opens (MessagePopupTemplate.cpp).
    static engine::GameObject* BuildTemplate();

    /// Shows the text; the close button is shown exactly when asked for.
    void Set(const std::string& msg, bool showCloseButton = true);
    /// Replaces the text; an auto-closing message then stays autoCloseTime seconds from now.
    void UpdateMsg(const std::string& msg);
    /// Always with the click sound, auto-closing or not.
    void Close() override { Hide(true); }

    void OnPointerDown(const engine::PointerEvent& e) override;

protected:
    void PopupAwake() override;
};

}  // namespace game
