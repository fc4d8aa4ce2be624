/*
 * Turns the player's answer after a loss into a revival or a restart. Awake wires and lowers the
 * two buttons, and Start raises them one after the other. The ad calls answer later through
 * callbacks that test a Ref to the popup. The restarting_ flag joins the paths: once a restart has
 * begun, taps and late rewards change nothing.
 */
#include "game/ui/game/ContinuePopup.h"

#include "game/core/DataManager.h"
#include "game/gameplay/OnGameManager.h"
#include "game/services/audio/SoundManager.h"
#include "game/ui/framework/EntranceSlide.h"
#include "game/ui/game/GameSceneLoader.h"
#include "game/ui/game/Interstitial.h"
#include "game/ui/game/RewardedVideo.h"

namespace game {

void ContinuePopup::PopupAwake() {
    if (btnContinue) btnContinue->onClick.AddListener([this] { OnButtonContinueClicked(); });
    if (btnNoThank) btnNoThank->onClick.AddListener([this] { OnButtonNoThanksClicked(); });
    if (btnContinue) EntranceSlide::Lower(btnContinue->gameObject());
    if (btnNoThank) EntranceSlide::Lower(btnNoThank->gameObject());
}

void ContinuePopup::Start() {
    StartCoroutine(IEEntrance());
}

// The paid button starts to rise at 0.5 s, and the free one 1.1 s later, at 1.6 s.
engine::Routine ContinuePopup::IEEntrance() {
    co_await engine::WaitForSeconds{0.5f};
    if (!btnContinue) co_return;
    EntranceSlide::Raise(btnContinue->gameObject(), 0.35f);
    co_await engine::WaitForSeconds{0.35f + 0.75f};  // its slide, then a pause
    if (btnNoThank) EntranceSlide::Raise(btnNoThank->gameObject(), 0.75f);
}

// The click sounds even when the tap is then ignored.
void ContinuePopup::OnButtonContinueClicked() {
    SoundManager::instance()->PlayGameButton();
    if (restarting_) return;
    const engine::Ref<ContinuePopup> self = this;
    RewardedVideo::Show(
        "continue_button_clicked",
        [self] {
            if (self) self->OnVideoRewardCompleted();
        },
        [self] {
            if (self) self->AdsNotAvailable();
        });
}

void ContinuePopup::OnButtonNoThanksClicked() {
    SoundManager::instance()->PlayGameButton();
    if (restarting_) return;
    // Requested ahead of Show; the restart itself waits for the callback given to Show.
    Interstitial::Request();
    const engine::Ref<ContinuePopup> self = this;
    Interstitial::Show("game_fail", DataManager::Progress().CurrentLevel, [self] {
        if (self) self->Restart();
    });
}

// A reward that arrives after the restart began must not revive a player whose level is being
// reloaded.
void ContinuePopup::OnVideoRewardCompleted() {
    if (restarting_) return;
    if (OnGameManager* session = OnGameManager::Instance()) session->GameRevival();
    Close();
}

// With no video to show, the player gets the same restart as no thanks, without an interstitial.
void ContinuePopup::AdsNotAvailable() {
    Restart();
}

void ContinuePopup::Restart() {
    // A second tap during the fade, or an answer after the first, must not load the level twice.
    if (restarting_) return;
    // Set before the load starts, and nothing in this class clears it, so one popup restarts at
    // most once.
    restarting_ = true;
    GameSceneLoader::LoadCurrentStage();
}

}  // namespace game
