// A popup that says one thing: a text and a close button that may be hidden. Without a visible close
// button a touch anywhere on the popup dismisses it. The framework's message popup is one; a popup
// whose close button does more says so in OnCloseButton.
#pragma once

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Text.h"
#include "game/ui/framework/PopupUI.h"
#include "game/util/LocalizedText.h"

namespace game {

template <class T>
class TextPopup : public PopupUI<T>, public engine::PointerReceiver {
public:
    engine::Ref<engine::Text> message;
    engine::Ref<engine::Button> _closeBtn;  ///< may be absent

    /// Shows the text (already in the player's language: it replaces the label's key); the close
    /// button is shown exactly when asked for.
    void Set(const std::string& msg, bool showCloseButton = true) {
        ShowText(msg);
        this->gameObject().SetActive(true);
        if (_closeBtn) _closeBtn->gameObject().SetActive(showCloseButton);
    }
    /// Replaces the text; an auto-closing popup then stays autoCloseTime seconds from now.
    void UpdateMsg(const std::string& msg) {
        ShowText(msg);
        if (this->animate != PopUpAnimate::AUTO_CLOSE) return;
        this->StopCoroutine(this->closeRoutine);
        this->StartAutoClose();
    }

    void OnPointerDown(const engine::PointerEvent&) override {
        if (_closeBtn && !_closeBtn->gameObject().IsActiveSelf()) this->Close();
    }

protected:
    /// A given text replaces the key the template may have put on the label.
    void ShowText(const std::string& msg) {
        if (!message) return;
        LocalizedText::Show(*message, {});
        message->text = msg;
    }
    /// What a tap of the close button does.
    virtual void OnCloseButton() { this->Close(); }
    void PopupAwake() override {
        if (_closeBtn) _closeBtn->onClick.AddListener([this] { OnCloseButton(); });
    }
};

}  // namespace game
