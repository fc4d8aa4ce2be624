// The framework's own text popup.
#pragma once

#include <string>

#include "game/ui/framework/TextPopup.h"
#include "game/util/LocalizedText.h"

namespace game {

class MessagePopup : public TextPopup<MessagePopup> {
public:
    /// The template "MessagePopup" opens (MessagePopupTemplate.cpp).
    static engine::GameObject* BuildTemplate();

    /// Shows the text of `key` in the player's language, following a change of language while open;
    /// the close button is shown exactly when asked for.
    void SetKey(const std::string& key, bool showCloseButton = true) {
        Set({}, showCloseButton);
        if (message) LocalizedText::Show(*message, key);
    }

    /// Always with the click sound, auto-closing or not.
    void Close() override { Hide(true); }
};

}  // namespace game
