#include "game/ui/home/TryButtonOnHome.h"

#include "game/catalogue/GameConfigs.h"
#include "game/catalogue/GlobalConfig.h"
#include "game/core/DataHelper.h"
#include "game/core/DataManager.h"
#include "game/core/Define.h"
#include "game/services/ads/AdsManager.h"
#include "game/services/analytics/AnalyticHelper.h"
#include "game/ui/game/GameSceneLoader.h"

namespace game {

void TryButtonOnHome::Awake() {
    if (button) button->onClick.AddListener([this] { OnButtonTryClicked(); });
}

void TryButtonOnHome::Setup(const CharacterItem& item) {
    characterID = item.id;
}

void TryButtonOnHome::OnButtonTryClicked() {
    // Set before any video, and left set when none comes: the fight button clears them.
    GameConfigs::instance()->isTryLevel = true;
    UserData& user = DataManager::instance()->userData;
    DataHelper::SetInt(user.items, Define::CHARACTER::Try, characterID);
    if (GlobalConfig::instance()->isAdmin) {
        OnVideoRewardCompleted();
        return;
    }
    eventParams.Clear();
    eventParams.Set("stage", user.onGameData.CurrentStage);
    eventParams.Set("level", user.onGameData.CurrentLevelOnStage);
    eventParams.Set("hero_id", characterID);
    const engine::Ref<TryButtonOnHome> self = this;
    AdsManager::Instance()->ShowRewardedAds(
        [self] {
            if (!self) return;
            self->eventParams.Set("result", true);
            self->OnVideoRewardCompleted();
        },
        [self](ShowAdsResult result) {
            if (self && result == ShowAdsResult::AdsNotAvailable) self->eventParams.Set("result", false);
        },
        "try_character", GlobalConfig::GetLevelForLog(), false);
    // The ad manager answers "no video" during the request, so the event carries that answer; a video
    // watched later adds its result after the event has gone.
    AnalyticHelper::LogEvent("reward_ads_try", eventParams);
}

void TryButtonOnHome::OnVideoRewardCompleted() {
    GameSceneLoader::LoadCurrentStage();
}

}  // namespace game
