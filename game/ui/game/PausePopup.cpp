/*
 * Wires the pause buttons, mirrors the three settings switches and fills the support rows. The
 * switches write straight into the shared settings and then redraw from them, so the icons follow
 * the stored values. Home and retry share leaving_, which lets just one of them start a scene
 * change.
 */
#include "game/ui/game/PausePopup.h"

#include "engine/core/Time.h"
#include "game/catalogue/GlobalConfig.h"
#include "game/core/DataManager.h"
#include "game/core/Define.h"
#include "game/gameplay/OnGameManager.h"
#include "game/services/audio/SoundManager.h"
#include "game/ui/framework/FadePanel.h"
#include "game/ui/game/GameSceneLoader.h"
#include "game/ui/game/PauseSupportItemUI.h"

namespace game {
namespace {

// Returned by reference, so the toggles change the stored settings and not a copy.
SettingData& Settings() {
    return DataManager::instance()->globalData.setting;
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

void PausePopup::PopupAwake() {
    const std::pair<engine::Ref<engine::Button>*, void (PausePopup::*)()> bindings[] = {
        {&btnHome, &PausePopup::OnButtonHomeClicked},
        {&btnRetry, &PausePopup::OnButtonRetryClicked},
        {&btnContinue, &PausePopup::OnButtonContinueClicked},
        {&btnMusic, &PausePopup::OnButtonMusicClicked},
        {&btnSound, &PausePopup::OnButtonSoundClicked},
        {&btnVibrate, &PausePopup::OnButtonVibrateClicked},
    };
    // The handler is captured by value because the table is gone once PopupAwake returns. Buttons
    // left unset in the scene are skipped.
    for (const auto& binding : bindings)
        if (*binding.first)
            (*binding.first)->onClick.AddListener([this, handler = binding.second] { (this->*handler)(); });
    ShowSwitches();
    const auto& items = GlobalConfig::instance()->supportItems;
    // Rows are tied to catalogue positions, so reordering supportItems would put the wrong item in
    // a row. A row whose index is past the end is not set up.
    const std::pair<engine::Ref<PauseSupportItemUI>*, size_t> rows[] = {
        {&healItem, 1}, {&shieldItem, 2}, {&armorItem, 3}};
    for (const auto& [row, index] : rows)
        if (*row && index < items.size()) (*row)->Setup(SupportItem(items[index]));
}

void PausePopup::ShowSwitches() {
    const SettingData& s = Settings();
    SetShown(goMusicOn, s.isMusicOn);
    SetShown(goSoundOn, s.isSoundOn);
    SetShown(goVibrateOn, s.isVibrate);
}

void PausePopup::OnButtonHomeClicked() {
    // The time scale is global rather than part of this popup, so leaving the scene without
    // resetting it would carry the stopped time along.
    engine::Time::SetTimeScale(1);
    SoundManager::instance()->PlayGameButton();
    if (leaving_) return;
    leaving_ = true;
    FadePanel::instance()->FadeOutInScene(std::string(Define::SCENE_NAME::Home), [] {});
}

void PausePopup::OnButtonRetryClicked() {
    engine::Time::SetTimeScale(1);
    SoundManager::instance()->PlayGameButton();
    if (leaving_) return;
    leaving_ = true;
    GameSceneLoader::LoadCurrentStage();
}

void PausePopup::OnButtonContinueClicked() {
    SoundManager::instance()->PlayGameButton();
    // Once home or retry has begun, continuing must not resume a session whose scene is on its way
    // out.
    if (leaving_) return;
    if (OnGameManager* session = OnGameManager::Instance()) session->GameResume();
    engine::Time::SetTimeScale(1);
    Close();
}

void PausePopup::OnButtonMusicClicked() {
    Settings().isMusicOn = !Settings().isMusicOn;
    ShowSwitches();
}

void PausePopup::OnButtonSoundClicked() {
    Settings().isSoundOn = !Settings().isSoundOn;
    ShowSwitches();
}

void PausePopup::OnButtonVibrateClicked() {
    Settings().isVibrate = !Settings().isVibrate;
    ShowSwitches();
}

}  // namespace game
