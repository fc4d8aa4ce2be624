// After a loss: continue, which revives the player where they fell for a rewarded video, or no thanks,
// which restarts the level behind an interstitial. The free choice arrives 1.6 s after the paid one.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "game/ui/framework/PopupUI.h"

namespace game {

class ContinuePopup : public PopupUI<ContinuePopup> {
public:
    engine::Ref<engine::Button> btnNoThank;
    engine::Ref<engine::Button> btnContinue;  ///< revive for a rewarded video

    /// The popup's template (ContinuePopupTemplate.cpp).
    static engine::GameObject* BuildTemplate();

    void OnButtonContinueClicked();
    void OnButtonNoThanksClicked();
    /// Revives the player and closes the popup.
    void OnVideoRewardCompleted();
    /// Restarts the level that was lost.
    void AdsNotAvailable();

protected:
    void PopupAwake() override;
    void Start() override;

private:
    engine::Routine IEEntrance();
    /// Restarts the level once, whichever answer comes first.
    void Restart();

    bool restarting_ = false;
};

}  // namespace game
