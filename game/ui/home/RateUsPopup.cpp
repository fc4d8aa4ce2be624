/*
 * Runs the rating question from the star choice to the next stage. SetupStar records the choice
 * and reveals the rate button, and both answers end in OnButtonLaterClicked, which counts the
 * answer and starts the closing wait. The flag answered_ lets one answer through. Two animations
 * run beside this: the stars' rise and the last star's pulse.
 */
#include "game/ui/home/RateUsPopup.h"

#include "engine/base/Log.h"
#include "engine/core/TransformTweens.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "game/core/Define.h"
#include "game/services/audio/SoundManager.h"
#include "game/services/remoteconfig/AppHelper.h"
#include "game/ui/game/GameSceneLoader.h"
#include "game/util/LocalizedText.h"

namespace game {

int RateUsPopup::RateNum() {
    return engine::Preferences::Shared().GetInt(Define::CONFIG_STRING::RATE, 0);
}

void RateUsPopup::SetRateNum(int value) {
    engine::Preferences::Shared().SetInt(Define::CONFIG_STRING::RATE, value);
}

void RateUsPopup::PopupAwake() {
    if (txtTitle) LocalizedText::Show(*txtTitle, "RATE_TITLE");
    if (btnRate) {
        btnRate->onClick.AddListener([this] { OnButtonRateClicked(); });
        btnRate->gameObject().SetActive(false);
    }
    // Index -1 lights no star, sets `star` to 0 and leaves the rate button hidden.
    SetupStar(-1);
    for (size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i]) buttons[i]->onClick.AddListener([this, i] { SetupStar(static_cast<int>(i)); });
}

void RateUsPopup::Start() {
    StartCoroutine(IEStar());
}

// Stars start 0.2 seconds apart but each takes 0.5 to rise, so the moves overlap: the fifth starts
// at about 0.8 seconds and lands at about 1.3. The pulse changes scale and the rise changes
// position, so both can run on the last star.
engine::Routine RateUsPopup::IEStar() {
    Animate5StarDown();
    for (const auto& button : buttons) {
        if (!button) continue;
        engine::DOLocalMoveY(button->transform(), 0, 0.5f).SetEase(engine::Ease::InOutElastic);
        co_await engine::WaitForSeconds{0.2f};
    }
}

// Hands over to Animate5StarUp and back, half a second each way between scales 0.9 and 1.2, until
// the popup is gone.
void RateUsPopup::Animate5StarDown() {
    if (buttons.empty() || !buttons.back()) return;
    const engine::Ref<RateUsPopup> self = this;
    engine::DOScale(buttons.back()->transform(), {0.9f, 0.9f, 0.9f}, 0.5f)
        .SetEase(engine::Ease::OutBounce)
        .OnComplete([self] {
            if (self) self->Animate5StarUp();
        });
}

void RateUsPopup::Animate5StarUp() {
    if (buttons.empty() || !buttons.back()) return;
    const engine::Ref<RateUsPopup> self = this;
    engine::DOScale(buttons.back()->transform(), {1.2f, 1.2f, 1.2f}, 0.5f)
        .SetEase(engine::Ease::OutBounce)
        .OnComplete([self] {
            if (self) self->Animate5StarDown();
        });
}

void RateUsPopup::SetupStar(int index) {
    // Indices count from 0: a tap on the third star passes 2, stores 3 and lights indices 0 to 2.
    star = index + 1;
    for (int i = 0; i < static_cast<int>(buttons.size()); ++i) {
        if (!buttons[i]) continue;
        auto* image = buttons[i]->gameObject().GetComponent<engine::Image>();
        if (!image) continue;
        const bool lit = index >= 0 && i <= index;
        image->sprite = lit ? enableSprite : disableSprite;
        image->color = lit ? enableColor : disableColor;
    }
    if (index >= 0 && btnRate) btnRate->gameObject().SetActive(true);
}

void RateUsPopup::OnButtonRateClicked() {
    // One answer per popup: a second tap during the wait must not begin the stage twice.
    if (answered_) return;
    if (txtTitle) LocalizedText::Show(*txtTitle, "RATE_THANKS");
    if (star >= kHighRating) {
        SoundManager::instance()->PlayGameButton();
        const std::string url = AppHelper::GetAppUrl();
        if (url.empty())
            engine::Log::Warning("Unable to open URL, invalid OS");
        else
            engine::Application::OpenURL(url);
        SetRateNum(kRatedHigh);
    }
    // answered_ must still be false here: set earlier in this method, it would make the call
    // return at once, with nothing counted and no stage begun.
    OnButtonLaterClicked();
}

void RateUsPopup::OnButtonLaterClicked() {
    if (answered_) return;
    answered_ = true;
    SoundManager::instance()->PlayGameButton();
    // Adds to the stored count: a first answer below four stars turns 0 into 1.
    SetRateNum(RateNum() + 1);
    StartCoroutine(IEClose());
}

engine::Routine RateUsPopup::IEClose() {
    // The title stays readable during this wait; answered_ is already set, so further taps change
    // nothing.
    co_await engine::WaitForSeconds{2};
    GameSceneLoader::LoadCurrentStage();
}

}  // namespace game
