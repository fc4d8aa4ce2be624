/*
 * Builds the admin console's object tree in code and fills the popup's references to its controls;
 * no tap handler is attached here. Entry and Switch make the repeated pieces, an input box and a
 * labelled toggle, and BuildTemplate places them around the window's centre, with y growing
 * upwards. Creation order matters, since later siblings draw over earlier ones: the controls come
 * first, then the password cover, then the close button.
 */
#include "engine/ui/Image.h"
#include "game/ui/framework/UiBuild.h"
#include "game/ui/home/AdminPopup.h"
#include "game/ui/home/OnOffSwitch.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vec2;

constexpr engine::Color kField{0.92f, 0.93f, 0.96f, 1};

/// A light entry box with its text and a grey hint while empty.
engine::InputField* Entry(const std::string& name, GameObject* parent, Vec2 position, Vec2 size,
                          engine::InputContentType type, const std::string& hint) {
    engine::Image* box = ui::Picture(name, parent, position, size, "field", kField);
    // The input field sits on the box object itself, so the box has to catch taps for the whole
    // area to start an entry.
    box->raycastTarget = true;
    auto* field = box->gameObject().AddComponent<engine::InputField>();
    field->contentType = type;
    GameObject* area = &box->gameObject();
    // Both labels are 30 narrower than the box and centred in it, which leaves a margin of 15 on
    // each side: a box 180 wide gives 150 for text.
    engine::Text* placeholder = ui::Label("Hint", area, {0, 0}, {size.x - 30, size.y}, hint, 48);
    placeholder->color = {0.45f, 0.47f, 0.52f, 1};
    engine::Text* text = ui::Label("Text", area, {0, 0}, {size.x - 30, size.y}, "", 52, ui::kDarkText);
    field->textComponent = text;
    field->placeholder = placeholder;
    return field;
}

/// A labelled switch in the settings' look; a tap flips it.
engine::Toggle* Switch(const std::string& name, GameObject* parent, float y, const std::string& label) {
    // `label` is a text key; it is passed both as the label's first text and as the key to
    // localize it by.
    ui::Localize(ui::Label("Txt" + name, parent, {-150, y}, {560, 110}, label, 52), label);
    auto* toggle = SwitchFace("Tg" + name, parent, {280, y})->gameObject().AddComponent<engine::Toggle>();
    // Sets the off state without raising the change event, so building the template cannot run a
    // toggle handler.
    toggle->SetIsOnWithoutNotify(false);
    return toggle;
}

}  // namespace

GameObject* AdminPopup::BuildTemplate() {
    auto* popup = ui::NewPopup<AdminPopup>("AdminPopup", {960, 1560});
    GameObject* window = popup->window.Get();
    ui::Localize(ui::Label("TxtTitle", window, {0, 680}, {860, 100}, "ADMIN", 76, ui::kGold), "ADMIN");
    popup->tgAdmin = Switch("Admin", window, 540, "ADMIN_MODE");
    popup->tgFPS = Switch("FPS", window, 400, "SHOW_FPS");

    ui::Localize(ui::Label("TxtStage", window, {-330, 250}, {220, 100}, "STAGE", 46), "STAGE");
    popup->tbStage =
        Entry("TbStage", window, {-120, 250}, {180, 110}, engine::InputContentType::IntegerNumber, "1");
    ui::Localize(ui::Label("TxtLevel", window, {120, 250}, {220, 100}, "LEVEL", 46), "LEVEL");
    popup->tbLevelOnStage =
        Entry("TbLevelOnStage", window, {330, 250}, {180, 110}, engine::InputContentType::IntegerNumber, "1");
    popup->btnGoto =
        ui::Button("BtnGoto", window, {0, 100}, {860, 130}, "GO TO STAGE 1 LEVEL 1", ui::kGold, 48);
    ui::Localize(popup->btnGoto.Get(), "GO_TO_STAGE_LEVEL");
    popup->txtGoto = popup->btnGoto->gameObject().GetComponentInChildren<engine::Text>();
    // Keyed when a refusal shows; a long one shrinks rather than spill.
    popup->txtNotice = ui::Label("TxtNotice", window, {0, -20}, {860, 80}, "", 40, ui::kDanger);
    popup->txtNotice->bestFit = true;
    popup->txtNotice->bestFitMinSize = 20;
    popup->txtNotice->bestFitMaxSize = 40;

    // The caption is a literal, unlike its neighbours', and repeats kHackMoney, so the two have to
    // change together. The row's three buttons are 270 wide and stand 300 apart, which leaves 30
    // between them.
    popup->btnHackMoney =
        ui::Button("BtnHackMoney", window, {-300, -150}, {270, 130}, "+10000", ui::kGold, 46);
    popup->btnHackItems =
        ui::Button("BtnHackItems", window, {0, -150}, {270, 130}, "ITEMS", ui::kSupport, 46);
    ui::Localize(popup->btnHackItems.Get(), "ITEMS");
    popup->btnHackSkills =
        ui::Button("BtnHackSkills", window, {300, -150}, {270, 130}, "SKILLS", ui::kGun, 46);
    ui::Localize(popup->btnHackSkills.Get(), "SKILLS");
    popup->btnResetGame =
        ui::Button("BtnResetGame", window, {0, -330}, {600, 130}, "RESET GAME", ui::kDanger, 50);
    ui::Localize(popup->btnResetGame.Get(), "RESET_GAME");

    // The cover hides everything but the close button, which stays the way out without the password.
    GameObject* cover = ui::Stretched("PanelPass", window);
    cover->AddComponent<engine::Image>()->color = ui::kPanel;
    ui::Picture("Icon", cover, {0, 520}, {140, 140}, "Sprites/Icons/Lock", ui::kGold);
    ui::Localize(ui::Label("TxtPass", cover, {0, 360}, {860, 100}, "PASSWORD", 64, ui::kGold), "PASSWORD");
    popup->tbPass = Entry("TbPass", cover, {0, 200}, {700, 120}, engine::InputContentType::Password, "");
    popup->btnOK = ui::Localize(ui::Button("BtnOK", cover, {0, 20}, {420, 140}, "OK", ui::kGold), "OK");
    popup->panelPass = cover;

    // Parented to the window rather than the cover and created after it, so it draws on top of the
    // cover and stays in place once the cover is hidden.
    popup->btnClose = ui::Localize(
        ui::Button("BtnClose", window, {0, -600}, {420, 140}, "CLOSE", ui::kPanelLight, 52, ui::kText),
        "CLOSE");
    return &popup->gameObject();
}

}  // namespace game
