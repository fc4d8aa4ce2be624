/*
 * Switches a covering button on while no rewarded video is available. OnEnable and the timer in
 * Update share one check, and a press on the cover is logged and answered with a warning.
 */
#include "game/ui/home/VideoButtonUI.h"

#include "engine/core/Time.h"
#include "game/catalogue/GlobalConfig.h"
#include "game/services/ads/AdsManager.h"
#include "game/services/analytics/AnalyticHelper.h"
#include "game/ui/game/TopBarManager.h"

namespace game {

void VideoButtonUI::Awake() {
    if (btnDisable) btnDisable->onClick.AddListener([this] { OnButtonDisableClicked(); });
}

void VideoButtonUI::OnEnable() {
    CheckRewardAdAvalibale();
}

void VideoButtonUI::Update() {
    // Counted in physics steps, not frame time: one check per 1 / step frames.
    checkingAdTimer -= engine::Time::fixedDeltaTime();
    if (checkingAdTimer > 0) return;
    // With a step of 0.02 this comes round about every 50 frames.
    checkingAdTimer = 1;
    CheckRewardAdAvalibale();
}

void VideoButtonUI::CheckRewardAdAvalibale() {
    if (!btnDisable) return;
    // A missing ads manager counts as no video, so the shield shows unless admin mode is on.
    const AdsManager* ads = AdsManager::Instance();
    const bool available = ads && ads->IsRewardedVideoAvailable();
    btnDisable->gameObject().SetActive(!GlobalConfig::instance()->isAdmin && !available);
}

void VideoButtonUI::OnButtonDisableClicked() {
    paramss.Clear();
    paramss.Set("button", buttonname);
    AnalyticHelper::LogEvent("reward_not_avaliable", paramss);
    if (btnDisable) TopBarManager::instance()->ShowAdWarning(btnDisable->transform());
}

}  // namespace game
