// Opens popups by name from their templates under "Prefabs/Popups/".
#pragma once

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "game/ui/framework/PopupUI.h"

namespace game {

class UIHelper {
public:
    static constexpr const char* kPopupPath = "Prefabs/Popups/";

    /// A copy of the popup's template under `parent` (default: the scene object named "Popups").
    /// Returns nullptr, creating nothing, when there is no parent. `callback` is ignored by this form.
    static engine::GameObject* ShowPopUp(const std::string& name, engine::Transform* parent = nullptr,
                                         const std::function<void()>& callback = nullptr);

    /// As ShowPopUp, and `callback` becomes the OnClose of the popup's T component.
    template <class T>
    static engine::GameObject* ShowPopUp(const std::string& name, engine::Transform* parent = nullptr,
                                         std::function<void()> callback = nullptr) {
        engine::GameObject* popup = ShowPopUp(name, parent);
        if (popup)
            if (T* component = popup->GetComponent<T>()) component->OnClose = std::move(callback);
        return popup;
    }

    /// Opens "MessagePopup" with the text.
    static void ShowMessage(const std::string& msg, bool showCloseButton = true);
};

}  // namespace game
