/*
 * Carries a card from its empty state to its picked one. Awake starts the pulse loop but hides the
 * face; Setup supplies the item and reveals it. A tap then reaches Picked directly or through a
 * rewarded video, and the item's callback leads to ActionAfterPick. isActive is the shared guard:
 * once true, taps, late rewards and the video badge are refused.
 */
#include "game/ui/game/OnGamePickItemUI.h"

#include <sstream>

#include "engine/core/TransformTweens.h"
#include "game/catalogue/GlobalConfig.h"
#include "game/services/audio/SoundManager.h"
#include "game/ui/game/OnGamePickItemPopup.h"
#include "game/ui/game/RewardedVideo.h"
#include "game/util/LocalizedText.h"

namespace game {

void OnGamePickItemUI::Awake() {
    wilShowAds = false;
    if (btnActive) btnActive->onClick.AddListener([this] { OnActiveButtonClick(); });
    // PlayAnim switches the face on, so the two SetActive calls must follow it; otherwise an empty
    // card would show before Setup.
    PlayAnim(timerAnimation);
    if (content) content->SetActive(false);
    if (picked) picked->SetActive(true);
}

// timerAnimation must not change while the card pulses: the tweens carry the id built at the
// start, and ActionAfterPick builds it again to kill them.
std::string OnGamePickItemUI::PulseId() const {
    std::ostringstream id;
    id << "Pickitem" << timerAnimation;
    return id.str();
}

void OnGamePickItemUI::Setup(std::unique_ptr<IItem> item) {
    _item = std::move(item);
    isActive = false;
    if (btnVideo) btnVideo->gameObject().SetActive(false);
    if (imgIcon && _item) imgIcon->sprite = _item->GetPreview();
    if (txtName && _item) LocalizedText::Show(*txtName, LocalizedText::NameKey(_item->name));
    if (content) content->SetActive(true);
    if (picked) picked->SetActive(false);
}

void OnGamePickItemUI::ActiveVideoButton() {
    if (isActive) return;
    wilShowAds = true;
    if (btnVideo) btnVideo->gameObject().SetActive(true);
}

void OnGamePickItemUI::OnActiveButtonClick() {
    SoundManager::instance()->PlayGameButton();
    if (isActive) return;  // a picked card is no longer interactable; a queued second tap changes nothing
    if (wilShowAds)
        ShowRewardVideo();
    else
        Picked();
}

void OnGamePickItemUI::Picked() {
    if (!_item) return;
    const engine::Ref<OnGamePickItemUI> self = this;
    _item->Pick([self](bool) {
        if (self) self->ActionAfterPick();
    });
}

void OnGamePickItemUI::ShowRewardVideo() {
    if (GlobalConfig::instance()->isAdmin) {
        Picked();
        return;
    }
    const engine::Ref<OnGamePickItemUI> self = this;
    RewardedVideo::Show(GetWhereStringForLog(), [self] {
        // isActive is tested again because the card may have been picked while the video ran.
        if (self && !self->isActive) self->Picked();
    });
}

void OnGamePickItemUI::ActionAfterPick() {
    if (btnActive) btnActive->interactable = false;
    // Set before the popup is told, so that ActiveVideoButton skips this card if the popup calls
    // it.
    isActive = true;
    if (btnVideo) btnVideo->gameObject().SetActive(false);
    if (OnGamePickItemPopup* popup = gameObject().GetComponentInParent<OnGamePickItemPopup>())
        popup->OnCheckingItemActive();
    if (picked) picked->SetActive(true);
    if (content) content->SetActive(false);
    engine::Engine::Get().Tweens().Kill(PulseId());
    StopAllCoroutines();
}

void OnGamePickItemUI::PlayAnim(float animateTime) {
    if (content) content->SetActive(true);
    StartCoroutine(IEPlayAnim(animateTime));
}

// With a timer of 1, pulses start at 1, 4.5 and 8 seconds: three half-second steps, then a
// two-second rest.
engine::Routine OnGamePickItemUI::IEPlayAnim(float timer) {
    const std::string id = PulseId();
    float wait = timer;
    while (!isActive) {
        co_await engine::WaitForSeconds{wait};
        if (!content) co_return;
        for (float scale : {1.0f, 0.85f, 1.0f}) {
            engine::DOScale(content->transform(), {scale, scale, scale}, 0.5f).SetId(id);
            co_await engine::WaitForSeconds{0.5f};
            if (!content) co_return;
        }
        wait = 2;
    }
}

}  // namespace game
