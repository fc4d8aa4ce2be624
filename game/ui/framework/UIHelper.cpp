/*
 * Ties popup names to templates: registration and opening build the same prefixed path, so a name
 * must match in both. ShowMessage reaches its popup through the class's live instance, not the
 * returned object.
 */
#include "game/ui/framework/UIHelper.h"

#include "engine/core/SceneManager.h"
#include "game/ui/framework/MessagePopup.h"

namespace game {

void UIHelper::RegisterPopups(std::span<const PopupTemplate> popups) {
    for (const PopupTemplate& popup : popups)
        engine::Resources::Register(kPopupPath + std::string(popup.name), popup.build);
}

engine::GameObject* UIHelper::ShowPopUp(const std::string& name, engine::Transform* parent,
                                        const std::function<void()>&) {
    if (!parent) {
        engine::GameObject* layer = engine::GameObject::Find("Popups");
        if (!layer) return nullptr;
        parent = &layer->transform();
    }
    return engine::Resources::Instantiate(kPopupPath + name, parent);
}

bool UIHelper::AnyPopupShown() {
    const engine::GameObject* layer = engine::GameObject::Find("Popups");
    if (!layer) return false;
    const engine::Transform& popups = layer->transform();
    // A popup that was only deactivated on close stays a child of the layer, so the active flag
    // decides, not the child count.
    for (int i = 0; i < popups.GetChildCount(); ++i)
        if (popups.GetChild(i)->gameObject().IsActiveSelf()) return true;
    return false;
}

void UIHelper::ShowMessage(const std::string& key, bool showCloseButton) {
    ShowPopUp("MessagePopup");
    // Null when there was no layer to open under and no message popup was live before.
    if (MessagePopup* popup = MessagePopup::instance()) popup->SetKey(key, showCloseButton);
}

}  // namespace game
