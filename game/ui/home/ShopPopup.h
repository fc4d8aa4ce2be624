// The item shop: every support item, each with a button that adds one at every press.
#pragma once

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/ui/framework/PopupUI.h"
#include "game/ui/home/SupportItemUI.h"

namespace game {

class ShopPopup : public PopupUI<ShopPopup> {
public:
    /// Builds row `index` of the list under `content`.
    using RowTemplate = std::function<SupportItemUI*(engine::GameObject* content, int index)>;

    RowTemplate supportTemplate;
    engine::Ref<engine::GameObject> content;
    engine::Ref<engine::Button> btnClose;

    /// The popup's template (ShopPopupTemplate.cpp).
    static engine::GameObject* BuildTemplate();

protected:
    void PopupAwake() override;
};

}  // namespace game
