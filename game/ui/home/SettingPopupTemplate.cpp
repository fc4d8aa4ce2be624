/*
 * Builds the settings window: icon, title, one row per setting and a close button. The rows come
 * from a small table of member pointers, so a single loop creates each label and switch and stores
 * the button and sprite names in the popup's matching fields. SettingPopup later draws the
 * switches from those fields.
 */
#include "game/ui/framework/UiBuild.h"
#include "game/ui/home/OnOffSwitch.h"
#include "game/ui/home/SettingPopup.h"

namespace game {

engine::GameObject* SettingPopup::BuildTemplate() {
    auto* popup = ui::NewPopup<SettingPopup>("SettingPopup", {900, 1040});
    engine::GameObject* window = popup->window.Get();
    ui::Picture("Icon", window, {0, 400}, {120, 120}, "Sprites/Icons/Settings", ui::kGold);
    ui::Localize(ui::Label("TxtTitle", window, {0, 280}, {800, 100}, "SETTINGS", 76, ui::kGold), "SETTINGS");
    const SwitchLook look;
    // The colours and the sprites below come from one SwitchLook, so a redraw after a press uses a
    // matching set.
    popup->onColor = look.onColor;
    popup->offColor = look.offColor;
    struct Row {
        const char* name;
        const char* label;
        engine::Ref<engine::Button> SettingPopup::*button;
        std::string SettingPopup::*on;
        std::string SettingPopup::*off;
    };
    const Row rows[] = {
        {"Music", "MUSIC", &SettingPopup::btnMusic, &SettingPopup::sprtMusicOn, &SettingPopup::sprtMusicOff},
        {"Sound", "SOUND", &SettingPopup::btnSound, &SettingPopup::sprtSoundOn, &SettingPopup::sprtSoundOff},
        {"Vibrate", "VIBRATION", &SettingPopup::btnVibrate, &SettingPopup::sprtVibrateOn,
         &SettingPopup::sprtVibrateOff},
    };
    // Rows step down by 170 from 130, which puts the three at 130, -40 and -210, above the close
    // button at -390.
    float y = 130;
    for (const Row& row : rows) {
        ui::Localize(ui::Label(std::string("Txt") + row.name, window, {-170, y}, {440, 100}, row.label, 58),
                     row.label);
        // The button sits on the switch face's own object, because Show hands the button's object
        // to ShowSwitch.
        popup->*row.button = SwitchFace(std::string("Btn") + row.name, window, {240, y})
                                 ->gameObject()
                                 .AddComponent<engine::Button>();
        popup->*row.on = look.onSprite;
        popup->*row.off = look.offSprite;
        y -= 170;
    }
    popup->btnClose =
        ui::Localize(ui::Button("BtnClose", window, {0, -390}, {420, 140}, "CLOSE", ui::kGold), "CLOSE");
    return &popup->gameObject();
}

}  // namespace game
