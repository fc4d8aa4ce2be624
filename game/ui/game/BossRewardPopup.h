// The reward for a stage: half a second after it opens it pays one heal charge, one gun charge and 1000
// money by itself, then offers two heal, two gun charges and 3000 money more for a rewarded video, and a
// no-thanks button that closes it. Its title turns slowly the whole time.
#pragma once

#include <functional>
#include "engine/core/GameObject.h"

#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/services/analytics/EventParams.h"
#include "game/ui/framework/PopupUI.h"

namespace game {

class BossRewardPopup : public PopupUI<BossRewardPopup> {
public:
    /// What the base claim pays, and the video claim on top of it.
    static constexpr int kBaseCharges = 1, kBaseMoney = 1000;
    static constexpr int kVideoCharges = 2, kVideoMoney = 3000;
    /// Degrees per game second the title turns.
    static constexpr float kTitleTurn = 40;

    engine::Ref<engine::Button> btnVideo;
    engine::Ref<engine::Button> btnNoThanks;
    engine::Ref<engine::Image> imgGun;
    engine::Ref<engine::Image> imgHeal;
    engine::Ref<engine::Image> imgTitle;
    engine::Ref<engine::Image> imgMoney;  ///< the coins fly from here
    EventParams eventParam;

    /// The popup's template (BossRewardPopupTemplate.cpp).
    static engine::GameObject* BuildTemplate();

    void OnVideoButtonClicked();
    void OnButtonNoThankClicked() { Close(); }
    /// The free claim, half a second after opening.
    void Claim();
    /// The video claim.
    void ClaimX3();
    void OnVideoRewardCompleted() { ClaimX3(); }

protected:
    void PopupAwake() override;
    void Update() override;

private:
    engine::Routine IEClaimAfterOpening();
    /// Heal and gun charges, each picture pulsing to `peak` and settling at `rest`, one after the other.
    struct Pulse {
        float peak, rest, restSeconds;
    };
    void GrantCharges(int charges, Pulse heal, Pulse gun, std::function<void()> then);
    void PayMoney(int amount);
    engine::Routine IEOfferChoices();
};

}  // namespace game
