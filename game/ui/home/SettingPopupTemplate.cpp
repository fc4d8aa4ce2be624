#include "game/ui/framework/UiBuild.h"
#include "game/ui/home/SettingPopup.h"

namespace game {

engine::GameObject* SettingPopup::BuildTemplate() {
    auto* popup = ui::NewPopup<SettingPopup>("SettingPopup", {900, 1040});
    engine::GameObject* window = popup->window.Get();
    ui::Picture("Icon", window, {0, 400}, {120, 120}, "Sprites/Icons/Settings", ui::kGold);
    ui::Localize(ui::Label("TxtTitle", window, {0, 280}, {800, 100}, "SETTINGS", 76, ui::kGold), "SETTINGS");
    popup->onColor = ui::kVideo;
    popup->offColor = {0.5f, 0.52f, 0.58f, 1};  // grey, light enough for the dark label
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
    float y = 130;
    for (const Row& row : rows) {
        ui::Localize(ui::Label(std::string("Txt") + row.name, window, {-170, y}, {440, 100}, row.label, 58),
                     row.label);
        popup->*row.button = ui::Localize(
            ui::Button(std::string("Btn") + row.name, window, {240, y}, {260, 120}, "ON", popup->onColor, 54),
            "ON");
        popup->*row.on = "toggle_on";
        popup->*row.off = "toggle_off";
        y -= 170;
    }
    popup->btnClose =
        ui::Localize(ui::Button("BtnClose", window, {0, -390}, {420, 140}, "CLOSE", ui::kGold), "CLOSE");
    return &popup->gameObject();
}

}  // namespace game
