// The pause screen: home, retry and continue, the music, sound and vibration switches, and the heal,
// shield and armour rows. The session's time stands still while it is open; every way out starts it again.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/ui/framework/PopupUI.h"

namespace game {

class PauseSupportItemUI;

class PausePopup : public PopupUI<PausePopup> {
public:
    engine::Ref<engine::Button> btnHome;
    engine::Ref<engine::Button> btnRetry;
    engine::Ref<engine::Button> btnContinue;
    engine::Ref<engine::Button> btnMusic;
    engine::Ref<engine::GameObject> goMusicOn;  ///< shown while music is on
    engine::Ref<engine::Button> btnSound;
    engine::Ref<engine::GameObject> goSoundOn;
    engine::Ref<engine::Button> btnVibrate;
    engine::Ref<engine::GameObject> goVibrateOn;
    engine::Ref<PauseSupportItemUI> healItem;
    engine::Ref<PauseSupportItemUI> shieldItem;
    engine::Ref<PauseSupportItemUI> armorItem;

    /// The popup's template (PausePopupTemplate.cpp).
    static engine::GameObject* BuildTemplate();

    void OnButtonHomeClicked();
    void OnButtonRetryClicked();
    void OnButtonContinueClicked();
    void OnButtonMusicClicked();
    void OnButtonSoundClicked();
    void OnButtonVibrateClicked();

protected:
    void PopupAwake() override;

private:
    void ShowSwitches();
    /// Home or retry: the scene is left once, however often the button is tapped during the fade.
    bool leaving_ = false;
};

}  // namespace game
