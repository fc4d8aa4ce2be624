// Opens popups by name from their templates under "Prefabs/Popups/".
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "game/ui/framework/PopupUI.h"

namespace game {

/// One popup that can be opened by name: a row of the game's popup table. `build` is the template,
/// written beside the popup's component (`PausePopup::BuildTemplate`).
struct PopupTemplate {
    std::string_view name;
    engine::GameObject* (*build)();
};

class UIHelper {
public:
    static constexpr const char* kPopupPath = "Prefabs/Popups/";

    /// Registers each popup's template under kPopupPath + its name.
    static void RegisterPopups(std::span<const PopupTemplate> popups);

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

    /// Some popup is shown on the scene's popup layer (opening, open or closing).
    static bool AnyPopupShown();

    /// Opens "MessagePopup" with the text of `key` (data/texts.csv) in the player's language.
    static void ShowMessage(const std::string& key, bool showCloseButton = true);
};

}  // namespace game
