#include "game/gameplay/GunsConfig.h"
#include "game/ui/framework/UiBuild.h"
#include "game/ui/home/FreeGiftPopup.h"
#include "game/ui/home/ItemRowTemplate.h"

namespace game {

engine::GameObject* FreeGiftPopup::BuildTemplate() {
    constexpr engine::Vec2 kWindow{960, 1480};
    constexpr float kListTop = 230, kListHeight = 1200;
    auto* popup = ui::NewPopup<FreeGiftPopup>("FreeGiftPopup", kWindow);
    engine::GameObject* window = popup->window.Get();
    ui::Localize(ui::Label("Title", window, {0, 640}, {660, 110}, "", 84, ui::kVideo), "FREE_GIFT");
    ui::Localize(ui::Label("Subtitle", window, {0, 555}, {880, 60}, "", 40, {1, 1, 1, 0.8f}),
                 "FREE_GIFT_SUBTITLE");
    popup->btnClose = ui::CloseButton(window);
    // Six rows: the five support items and the gun.
    // The list starts below the title; its rows hang from its top edge.
    popup->content = ui::Node("Content", window, {0.5f, 1}, {0.5f, 1}, {0, -kListTop - kListHeight / 2},
                              {kItemRowWidth, kListHeight});
    popup->itemTemplate = [](engine::GameObject* content, int index) {
        ItemRowParts parts = BuildItemRow(content, index, "\u25B6  +1", ui::kVideo);
        auto* row = parts.row->AddComponent<FreeGiftItemUI>();
        row->icon = parts.icon;
        row->txtName = parts.txtName;
        row->currentValue = parts.txtCount;
        row->giftValue = parts.txtAction;
        row->videoButton = parts.button;
        // Wired here: the row wakes inside AddComponent, before its parts are handed to it.
        parts.button->onClick.AddListener([row] { row->OnVideoButtonClicked(); });
        return row;
    };
    if (GunsConfig* guns = GunsConfig::existing(); guns && !guns->guns.empty())
        popup->sprAllGuns = guns->GetCurrentGun().GetPreview();
    return &popup->gameObject();
}

}  // namespace game
