// The home screen's settings: music, sound and vibration, each one button that shows its switch. A
// change is heard (or felt) at once and kept in the global record at once.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/core/SettingData.h"
#include "game/ui/framework/PopupUI.h"

namespace game {

class SettingPopup : public PopupUI<SettingPopup> {
public:
    engine::Ref<engine::Button> btnMusic;
    std::string sprtMusicOn, sprtMusicOff;
    engine::Ref<engine::Button> btnSound;
    std::string sprtSoundOn, sprtSoundOff;
    engine::Ref<engine::Button> btnVibrate;
    std::string sprtVibrateOn, sprtVibrateOff;
    /// A phone without a back key still needs a way out.
    engine::Ref<engine::Button> btnClose;
    /// The colours of a switch that is on and off, so that the state reads at a glance.
    engine::Color onColor = engine::Color::White(), offColor = engine::Color::White();

    /// The popup's template (SettingPopupTemplate.cpp).
    static engine::GameObject* BuildTemplate();

    /// Each button shows its switch.
    void Setup();
    void ToggleMusic();
    void ToggleSound();
    void ToggleVibrate();

protected:
    void PopupAwake() override;
    void Start() override { Setup(); }

private:
    /// One switch: where it is stored, the button that shows it, its two sprites, and who hears it.
    struct Switch {
        bool SettingData::*value;
        engine::Ref<engine::Button> SettingPopup::*button;
        std::string SettingPopup::*onSprite;
        std::string SettingPopup::*offSprite;
        void (*switched)();
    };
    static const Switch kMusic, kSound, kVibrate;

    void Toggle(const Switch& s);
    void Show(const Switch& s);
};

}  // namespace game
