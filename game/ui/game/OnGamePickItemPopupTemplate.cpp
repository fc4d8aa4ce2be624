/*
 * Builds the pick popup's object tree in code and wires its parts into the popup's fields. Card
 * lays out what every card shares and returns the typed component, so BuildTemplate can add the
 * upgrade line that only the gun card has. The items themselves are absent here;
 * ShowItemForPicking supplies them later.
 */
#include <string>

#include "game/ui/framework/UiBuild.h"
#include "game/ui/game/OnGamePickGunUI.h"
#include "game/ui/game/OnGamePickItemPopup.h"
#include "game/ui/game/OnGamePickSupportUI.h"

namespace game {
namespace {

using engine::GameObject;

/// One card: face (icon, name), picked look and video badge.
template <class T>
T* Card(GameObject* window, const std::string& name, float x, engine::Color color, float pulseDelay) {
    // At x of -310, 0 and 310, cards 270 wide leave gaps of 40 between them, so a wider card needs
    // new positions too.
    GameObject* root = ui::Node(name, window, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, 60}, {270, 420});
    auto* back = root->AddComponent<engine::Image>();
    back->sprite = "card";
    back->color = ui::kPanelLight;
    auto* card = root->AddComponent<T>();
    card->timerAnimation = pulseDelay;
    card->btnActive = root->AddComponent<engine::Button>();
    // Face, picked look and badge are separate children of the root, so each can be shown or
    // hidden without the others.
    GameObject* content = ui::Node("Content", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {270, 420});
    card->content = content;
    card->imgIcon = ui::Picture("Icon", content, {0, 70}, {170, 170}, "", color);
    card->txtName = ui::Localize(ui::Label("Name", content, {0, -70}, {260, 70}, "", 44), "");
    // One line's height, under the gun card's upgrade line: a longer translation shrinks, never wraps into
    // it.
    ui::Localize(ui::Label("Free", content, {0, -170}, {250, 40}, "", 32, {1, 1, 1, 0.7f}), "TAP_TO_TAKE");
    GameObject* picked = ui::Node("Picked", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {270, 420});
    ui::Label("Check", picked, {0, 40}, {260, 160}, "\u2713", 140, ui::kVideo);
    ui::Localize(ui::Label("Taken", picked, {0, -100}, {260, 70}, "", 48, ui::kVideo), "TAKEN");
    card->picked = picked;
    card->btnVideo = ui::Picture("Video", root, {105, 180}, {96, 96}, "video_badge", ui::kVideo);
    ui::Label("Play", &card->btnVideo->gameObject(), {4, 0}, {96, 96}, "\u25B6", 48);
    return card;
}

}  // namespace

GameObject* OnGamePickItemPopup::BuildTemplate() {
    auto* popup = ui::NewPopup<OnGamePickItemPopup>("PickItemPopup", {980, 1100});
    GameObject* window = popup->window.Get();
    ui::Localize(ui::Label("Title", window, {0, 440}, {940, 110}, "", 72, ui::kGold), "PICK_ONE_FREE");
    auto* gun = Card<OnGamePickGunUI>(window, "GunCard", -310, ui::kGun, 1);
    // A child of the face rather than of the window, so it moves and hides with the face. It spans
    // -95 to -145, just above the free line, which begins at -150; a taller line would run into
    // it.
    GameObject* status =
        ui::Node("TxtStatus", gun->content.Get(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -120}, {260, 50});
    gun->txtUpgradeType = ui::Localize(ui::Label("Type", status, {-40, 0}, {170, 50}, "", 36, ui::kGold), "");
    gun->txtUpgradeValue = ui::Label("Value", status, {80, 0}, {90, 50}, "", 36, ui::kGold);
    gun->txtStatus = status;
    popup->gunItem = gun;
    popup->supportItem = Card<OnGamePickSupportUI>(window, "SupportCard", 0, ui::kSupport, 1.2f);
    // This card and the special card share x = 310, so only one of them may be shown at a time.
    // ShowItemForPicking keeps to that by hiding the special card below 2 health and this one
    // otherwise.
    popup->healthItem = Card<OnGamePickSupportUI>(window, "HealthCard", 310, ui::kHeal, 1.4f);
    popup->specialItem = Card<OnGamePickItemUI>(window, "SpecialCard", 310, ui::kGold, 1.4f);
    popup->btnContinue =
        ui::Localize(ui::Button("BtnContinue", window, {0, -390}, {560, 160}, "", ui::kGold, 64), "CONTINUE");
    popup->gameObject().SetActive(false);
    return &popup->gameObject();
}

}  // namespace game
