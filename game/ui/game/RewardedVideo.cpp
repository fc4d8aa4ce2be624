/*
 * Runs a rewarded video request and reports its outcome to analytics and to the caller.
 */
#include "game/ui/game/RewardedVideo.h"

#include "game/catalogue/GlobalConfig.h"
#include "game/services/ads/AdsManager.h"

namespace game {

void RewardedVideo::Show(const std::string& where, std::function<void()> onReward,
                         std::function<void()> onNotAvailable, const EventParams& params) {
    if (GlobalConfig::instance()->isAdmin) {
        onReward();
        return;
    }
    AnalyticHelper::LogEvent("reward_request", params);
    // Both callbacks copy params, because the caller's object may no longer exist when the video
    // ends. onReward is called without a test, so it must not be empty.
    AdsManager::Instance()->ShowRewardedAds(
        [onReward = std::move(onReward), params] {
            AnalyticHelper::LogEvent("reward_complete", params);
            onReward();
        },
        [onNotAvailable = std::move(onNotAvailable), params](ShowAdsResult result) {
            // Other results end here, with no event and no call to onNotAvailable.
            if (result != ShowAdsResult::AdsNotAvailable) return;
            AnalyticHelper::LogEvent("reward_fail", params);
            if (onNotAvailable) onNotAvailable();
        },
        where, GlobalConfig::GetLevelForLog(), false);
}

}  // namespace game
