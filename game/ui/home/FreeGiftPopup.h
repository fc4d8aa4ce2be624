// The free gift: every support item and the gun, each with its count and a video button; one watched
// video adds one of that item.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/ui/framework/PopupUI.h"
#include "game/ui/home/FreeGiftItemUI.h"

namespace game {

class FreeGiftPopup : public PopupUI<FreeGiftPopup> {
public:
    /// Builds row `index` of the list under `content`.
    using RowTemplate = std::function<FreeGiftItemUI*(engine::GameObject* content, int index)>;

    RowTemplate itemTemplate;
    engine::Ref<engine::GameObject> content;
    std::string sprAllGuns;  ///< the gun row's icon: one row stands for every gun
    std::vector<engine::Ref<FreeGiftItemUI>> freeGifts;
    engine::Ref<engine::Button> btnClose;

    /// The popup's template (FreeGiftPopupTemplate.cpp).
    static engine::GameObject* BuildTemplate();

protected:
    void PopupAwake() override;
};

}  // namespace game
