#include "game/ui/framework/UiBuild.h"
#include "game/ui/home/ItemRowTemplate.h"
#include "game/ui/home/ShopPopup.h"

namespace game {

engine::GameObject* ShopPopup::BuildTemplate() {
    constexpr engine::Vec2 kWindow{960, 1280};
    constexpr float kListTop = 230, kListHeight = 1000;
    auto* popup = ui::NewPopup<ShopPopup>("ShopPopup", kWindow);
    engine::GameObject* window = popup->window.Get();
    ui::Localize(ui::Label("Title", window, {0, 540}, {660, 110}, "", 84, ui::kGold), "ITEM_SHOP");
    ui::Localize(ui::Label("Subtitle", window, {0, 455}, {880, 60}, "", 40, {1, 1, 1, 0.8f}),
                 "SHOP_SUBTITLE");
    popup->btnClose = ui::CloseButton(window);
    // Five rows: the support items.
    // The list starts below the title; its rows hang from its top edge.
    popup->content = ui::Node("Content", window, {0.5f, 1}, {0.5f, 1}, {0, -kListTop - kListHeight / 2},
                              {kItemRowWidth, kListHeight});
    popup->supportTemplate = [](engine::GameObject* content, int index) {
        ItemRowParts parts = BuildItemRow(content, index, "+1", ui::kGold);
        auto* row = parts.row->AddComponent<SupportItemUI>();
        row->icon = parts.icon;
        row->txtName = parts.txtName;
        row->txtCount = parts.txtCount;
        row->btnAdd = parts.button;
        row->txtPlus = parts.txtAction;
        // "+1" over "FREE": what a press costs is part of the offer, and the word has the button's width
        // in every language.
        if (auto* plus = parts.txtAction->gameObject().GetComponent<engine::RectTransform>())
            plus->SetAnchoredPosition({0, 20});
        parts.txtAction->fontSize = 46;
        row->txtValue = ui::Localize(
            ui::Label("TxtValue", &parts.button->gameObject(), {0, -32}, {240, 44}, "", 32, ui::kDarkText),
            "FREE");
        // Wired here: the row wakes inside AddComponent, before its parts are handed to it.
        parts.button->onClick.AddListener([row] { row->OnAddButtonClicked(); });
        return row;
    };
    return &popup->gameObject();
}

}  // namespace game
