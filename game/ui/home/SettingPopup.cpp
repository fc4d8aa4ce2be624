/*
 * Runs three on/off settings through one shared path. A constant entry per setting ties the stored
 * flag to its button, its two sprites and the callback that hears a change. A press goes to
 * Toggle, which flips the flag, redraws the button, runs the callback and saves. Setup only
 * redraws, and the popup keeps no copy of the flags: each drawing reads the stored record again.
 */
#include "game/ui/home/SettingPopup.h"

#include "game/core/DataManager.h"
#include "game/services/audio/MusicPlayer.h"
#include "game/services/audio/SoundManager.h"
#include "game/services/audio/VibrationManager.h"
#include "game/ui/home/OnOffSwitch.h"

namespace game {
namespace {

SettingData& Settings() {
    return DataManager::instance()->globalData.setting;
}

}  // namespace

// Both sprite members have the same type, on before off. Swapping them would still compile and
// show the switch reversed.
const SettingPopup::Switch SettingPopup::kMusic{&SettingData::isMusicOn, &SettingPopup::btnMusic,
                                                &SettingPopup::sprtMusicOn, &SettingPopup::sprtMusicOff,
                                                [] { MusicPlayer::instance()->MusicSwitched(); }};
const SettingPopup::Switch SettingPopup::kSound{&SettingData::isSoundOn, &SettingPopup::btnSound,
                                                &SettingPopup::sprtSoundOn, &SettingPopup::sprtSoundOff,
                                                [] { SoundManager::instance()->SoundSwitched(); }};
const SettingPopup::Switch SettingPopup::kVibrate{&SettingData::isVibrate, &SettingPopup::btnVibrate,
                                                  &SettingPopup::sprtVibrateOn, &SettingPopup::sprtVibrateOff,
                                                  VibrationManager::VibrateSwitched};

void SettingPopup::PopupAwake() {
    if (btnMusic) btnMusic->onClick.AddListener([this] { ToggleMusic(); });
    if (btnSound) btnSound->onClick.AddListener([this] { ToggleSound(); });
    if (btnVibrate) btnVibrate->onClick.AddListener([this] { ToggleVibrate(); });
    if (btnClose) btnClose->onClick.AddListener([this] { Close(); });
}

void SettingPopup::Setup() {
    for (const Switch* s : {&kMusic, &kSound, &kVibrate})
        Show(*s);
}

void SettingPopup::ToggleMusic() {
    Toggle(kMusic);
}

void SettingPopup::ToggleSound() {
    Toggle(kSound);
}

void SettingPopup::ToggleVibrate() {
    Toggle(kVibrate);
}

void SettingPopup::Toggle(const Switch& s) {
    // A reference into the stored record: flipping a copy would change neither the drawing nor the
    // save.
    bool& value = Settings().*s.value;
    value = !value;
    Show(s);
    // The callback gets no argument, so the flag has to hold its new value before this call.
    s.switched();
    // Stored at once: a switch the player turned off must stay off after a crash or a killed app.
    DataManager::instance()->SaveAllData();
}

void SettingPopup::Show(const Switch& s) {
    const engine::Ref<engine::Button>& button = this->*s.button;
    // A missing button skips only the drawing; Toggle still flips and saves the setting.
    if (!button) return;
    ShowSwitch(button->gameObject(), Settings().*s.value,
               {this->*s.onSprite, this->*s.offSprite, onColor, offColor});
}

}  // namespace game
