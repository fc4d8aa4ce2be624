/*
 * Runs the caller's continuation when the interstitial closes, cannot be shown or has been
 * removed, with an event for the first two outcomes.
 */
#include "game/ui/game/Interstitial.h"

#include "game/catalogue/GlobalConfig.h"
#include "game/services/ads/AdsManager.h"
#include "game/services/analytics/AnalyticHelper.h"

namespace game {

void Interstitial::Request() {
    AnalyticHelper::LogEvent("inter_request");
}

void Interstitial::Show(const std::string& where, int level, std::function<void()> then) {
    if (GlobalConfig::instance()->isAdmin) {
        then();
        return;
    }
    AdsManager::Instance()->ShowInterstitialAd(
        [then] {
            AnalyticHelper::LogEvent("inter_close");
            then();
        },
        [then](ShowAdsResult result) {
            // Results other than these two do nothing here: for an ad that did show, the close
            // callback above carries the road on.
            if (result == ShowAdsResult::AdsNotAvailable) {
                AnalyticHelper::LogEvent("inter_fail");
                then();
            } else if (result == ShowAdsResult::RemovedInterstitial) {
                then();
            }
        },
        where, level);
}

}  // namespace game
