// The framework's own text popup.
#pragma once

#include "game/ui/framework/TextPopup.h"

namespace game {

class MessagePopup : public TextPopup<MessagePopup> {
public:
    /// The template "MessagePopup" opens (MessagePopupTemplate.cpp).
    static engine::GameObject* BuildTemplate();

    /// Always with the click sound, auto-closing or not.
    void Close() override { Hide(true); }
};

}  // namespace game
