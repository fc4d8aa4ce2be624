/*
 * Runs an item button from its set-up through a press to the end of its cool-down. Setup calls
 * WillSetup, grows the picked look and ends in DidSetup, while ShowItem fills in the item's face
 * and binds the press. A press reads isUsing and itemCount to choose between nothing, UseItem and
 * a rewarded video, whose reward goes to UseItemAfterReward. The cool-down coroutine holds isUsing
 * true while it runs.
 */
#include "game/ui/game/OnGameItemUI.h"

#include "engine/core/Time.h"
#include "engine/core/TransformTweens.h"
#include "game/catalogue/GlobalConfig.h"
#include "game/core/DataManager.h"
#include "game/gameplay/IItem.h"
#include "game/services/ads/AdsManager.h"
#include "game/services/analytics/AnalyticHelper.h"
#include "game/services/audio/SoundManager.h"
#include "game/util/LocalizedText.h"

namespace game {
namespace {

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

template <class G>
void SetShown(const engine::Ref<G>& graphic, bool shown) {
    if (graphic) graphic->gameObject().SetActive(shown);
}

}  // namespace

void OnGameItemUI::Clean() {
    isSetup = false;
    SetShown(imgCountDown, false);
    SetShown(imgIcon, false);
    SetShown(goUnpick, false);
    SetShown(goPicked, false);
    if (btnActive) btnActive->interactable = false;
}

void OnGameItemUI::Setup() {
    WillSetup();
    if (!goPicked) {
        DidSetup();
        return;
    }
    // Ended however the grow ends: an enemy's death stops every tween of the game, and the button must
    // still be usable then.
    const engine::Ref<OnGameItemUI> self = this;
    engine::DOScale(goPicked->transform(), engine::Vec3::One(), kSetupSeconds).OnKill([self] {
        if (self) self->DidSetup();
    });
}

// The picked look is scaled to zero before it is activated, so that it never flashes at full size
// before the grow begins.
void OnGameItemUI::WillSetup() {
    SetShown(goUnpick, false);
    if (goPicked) {
        goPicked->transform().SetLocalScale(engine::Vec3::Zero());
        goPicked->SetActive(true);
    }
    isUsing = false;
    SetShown(imgIcon, true);
    if (btnActive) btnActive->interactable = true;
}

void OnGameItemUI::DidSetup() {
    SetShown(goUnpick, false);
    // Set here as well as by the tween, because a tween killed halfway would leave the look at a
    // partial size.
    if (goPicked) goPicked->transform().SetLocalScale(engine::Vec3::One());
    isSetup = true;
}

void OnGameItemUI::ShowItem(IItem& item) {
    if (imgIcon) imgIcon->sprite = item.GetPreview();
    if (txtName) LocalizedText::Show(*txtName, LocalizedText::NameKey(item.name));
    SetupCountUI(item.GetCount());
    // ShowItem may run at every setup; without this flag each run would add a listener, and one
    // press would then act several times.
    if (btnActive && !clickBound_) {
        btnActive->onClick.AddListener([this] { OnActiveButtonClick(); });
        clickBound_ = true;
    }
}

// Number and badge exclude each other: a count of 3 shows "3" without the badge, a count of 0
// hides the number and shows the badge.
void OnGameItemUI::SetupCountUI(int count) {
    itemCount = count;
    if (txtCount) {
        txtCount->text = std::to_string(count);
        txtCount->gameObject().SetActive(count > 0);
    }
    SetShown(imgVideo, count <= 0);
}

void OnGameItemUI::OnActiveButtonClick() {
    SoundManager::instance()->PlayGameButton();
    if (isUsing) return;
    if (itemCount <= 0)
        ShowRewardVideo();
    else
        UseItem();
}

void OnGameItemUI::ShowRewardVideo() {
    // An admin build grants the reward directly, with neither an ad nor an event.
    if (GlobalConfig::instance()->isAdmin) {
        UseItemAfterReward();
        return;
    }
    const OnGameData& progress = DataManager::Progress();
    eventParams.Clear();
    eventParams.Set("stage", progress.CurrentStage);
    eventParams.Set("level", progress.CurrentLevelOnStage);
    // The answer can come after the button is gone, so both callbacks hold a Ref and test it
    // before they touch the button.
    const engine::Ref<OnGameItemUI> self = this;
    AdsManager::Instance()->ShowRewardedAds(
        [self] {
            if (self) self->UseItemAfterReward();
        },
        [self](ShowAdsResult result) {
            if (!self) return;
            switch (result) {
                case ShowAdsResult::AdsNotAvailable:
                    self->eventParams.Set("result", false);
                    self->AdsNotAvailable();
                    break;
                case ShowAdsResult::Success:
                    self->Success();
                    break;
                case ShowAdsResult::RemovedInterstitial:
                    self->RemovedInterstitial();
                    break;
                default:
                    break;
            }
        },
        GetWhereStringForLog(), GlobalConfig::GetLevelForLog(), false);
    AnalyticHelper::LogEvent("reward_ads_" + name_event, eventParams);
}

void OnGameItemUI::StartCountDown(float timer) {
    // An older cool-down is stopped first; otherwise two would write the same fill, and the one
    // ending first would clear isUsing too early.
    StopCoroutine(countDown_);
    countDown_ = StartCoroutine(IECountDown(timer));
}

engine::Routine OnGameItemUI::IECountDown(float timer) {
    SetShown(imgCountDown, true);
    isUsing = true;
    float remaining = timer;
    // With a timer of 2, 0.5 seconds remaining give a fill of 0.25. A timer of 0 still enters the
    // loop once, where the fill falls back to 0 instead of dividing by zero.
    while (remaining >= 0) {
        if (imgCountDown) imgCountDown->SetFillAmount(timer > 0 ? remaining / timer : 0);
        remaining -= engine::Time::deltaTime();
        co_await engine::WaitForNextFrame{};
    }
    isUsing = false;
    SetShown(imgCountDown, false);
}

}  // namespace game
