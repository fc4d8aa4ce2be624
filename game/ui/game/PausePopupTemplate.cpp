/*
 * Builds the pause popup's object tree in code and hands its parts to the popup's fields. Two
 * local helpers make the repeated pieces, a switch and an item row, and BuildTemplate places them
 * in the window. No click handler is attached here; the components do that themselves, so a field
 * left unfilled means a dead button.
 */
#include <string>

#include "game/ui/framework/UiBuild.h"
#include "game/ui/game/PausePopup.h"
#include "game/ui/game/PauseSupportItemUI.h"

namespace game {
namespace {

using engine::GameObject;

/// An on/off switch: grey "OFF" under a green "ON" that shows while it is on.
engine::Button* Switch(GameObject* window, const std::string& name, const std::string& captionKey, float x,
                       engine::Ref<GameObject>& onLook) {
    engine::Button* button = ui::Localize(
        ui::Button(name, window, {x, 300}, {170, 170}, "", ui::kPanelLight, 44, {1, 1, 1, 0.6f}), "OFF");
    button->gameObject().GetComponent<engine::Image>()->sprite = "switch_round";
    auto* on = ui::Picture("On", &button->gameObject(), {0, 0}, {170, 170}, "switch_round", ui::kVideo);
    ui::Localize(ui::Label("Text", &on->gameObject(), {0, 0}, {170, 170}, "", 48, ui::kText), "ON");
    // The caller's field receives the green picture, so hiding that one object uncovers the grey
    // OFF button beneath.
    onLook = &on->gameObject();
    ui::Localize(ui::Label("Caption", window, {x, 180}, {260, 60}, "", 40), captionKey);
    return button;
}

// Rows are 150 high and placed 170 apart (40, -130, -300), which leaves 20 between them; a taller
// row needs a wider step.
PauseSupportItemUI* ItemRow(GameObject* window, const std::string& name, float y, engine::Color color) {
    GameObject* row = ui::Node(name, window, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, y}, {800, 150});
    auto* back = row->AddComponent<engine::Image>();
    back->sprite = "panel";
    back->color = ui::kPanelLight;
    back->raycastTarget = false;
    auto* item = row->AddComponent<PauseSupportItemUI>();
    // Made before the icon so that it lies behind it. The disc ends at -320 + 60 = -260 and the
    // name starts at -155 - 90 = -245, a gap of 15.
    ui::Picture("Disc", row, {-320, 0}, {120, 120}, "item_round", color);
    item->imgIcon = ui::Picture("Icon", row, {-320, 0}, {104, 104}, "", ui::kText);
    // Clear of the icon's disc on the left, however long the name runs in a language.
    item->txtName = ui::Localize(ui::Label("Name", row, {-155, 20}, {180, 60}, "", 44), "");
    item->txtCount = ui::Label("Count", row, {-155, -35}, {180, 50}, "0", 40, {1, 1, 1, 0.75f});
    // The "500" is plain text, separate from PauseSupportItemUI::kPrice, which is what gets
    // charged; change both together. The button spans -20 to 200, and the video button starts at
    // 205.
    item->btnBuy = ui::Button("BtnBuy", row, {90, 0}, {220, 110}, "500", ui::kGold, 48);
    ui::Picture("Coin", &item->btnBuy->gameObject(), {-70, 0}, {50, 50}, "coin", {1, 1, 1, 0.9f});
    // The price stands clear of its coin.
    if (auto* price =
            item->btnBuy->transform().GetChild(0)->gameObject().GetComponent<engine::RectTransform>())
        price->SetAnchoredPosition({25, 0});
    item->btnVideo = ui::Button("BtnVideo", row, {290, 0}, {170, 110}, "+1 \u25B6", ui::kVideo, 44);
    return item;
}

}  // namespace

GameObject* PausePopup::BuildTemplate() {
    auto* popup = ui::NewPopup<PausePopup>("PausePopup", {900, 1460});
    GameObject* window = popup->window.Get();
    ui::Localize(ui::Label("Title", window, {0, 620}, {840, 110}, "", 84), "PAUSED");
    popup->btnMusic = Switch(window, "BtnMusic", "MUSIC", -260, popup->goMusicOn);
    popup->btnSound = Switch(window, "BtnSound", "SOUND", 0, popup->goSoundOn);
    popup->btnVibrate = Switch(window, "BtnVibrate", "VIBRATION", 260, popup->goVibrateOn);
    popup->healItem = ItemRow(window, "HealRow", 40, ui::kHeal);
    popup->shieldItem = ItemRow(window, "ShieldRow", -130, ui::kSupport);
    popup->armorItem = ItemRow(window, "ArmorRow", -300, ui::kGun);
    // The bottom buttons span -415 to -165, -145 to 105 and 125 to 415, so gaps of 20 remain;
    // widening one means moving its neighbours.
    popup->btnHome = ui::Localize(
        ui::Button("BtnHome", window, {-290, -560}, {250, 130}, "", ui::kPanelLight, 46, ui::kText), "HOME");
    popup->btnRetry = ui::Localize(
        ui::Button("BtnRetry", window, {-20, -560}, {250, 130}, "", ui::kPanelLight, 46, ui::kText), "RETRY");
    popup->btnContinue =
        ui::Localize(ui::Button("BtnContinue", window, {270, -560}, {290, 150}, "", ui::kGold, 56), "GO_ON");
    return &popup->gameObject();
}

}  // namespace game
