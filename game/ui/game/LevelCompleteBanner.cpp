#include "game/ui/game/LevelCompleteBanner.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Time.h"
#include "game/core/DataManager.h"

namespace game {
namespace {

// Overshoots a little and settles, as the game's popups open.
float SpringIn(float t) {
    constexpr float kBack = 1.7f;
    const float u = std::clamp(t, 0.0f, 1.0f) - 1;
    return 1 + (kBack + 1) * u * u * u + kBack * u * u;
}

}  // namespace

void LevelCompleteBanner::Arm(int coinsNow) {
    lastCoins_ = coinsNow;
    earned_ = 0;
}

void LevelCompleteBanner::Show() {
    shown_ = true;
    elapsed_ = 0;
    if (content) {
        content->transform().SetLocalScale(engine::Vec3::Zero());
        content->SetActive(true);
    }
    Update();
}

void LevelCompleteBanner::Hide() {
    shown_ = false;
    if (content) content->SetActive(false);
}

int LevelCompleteBanner::CoinsShown(int earned, float elapsed) {
    const float share = std::clamp(elapsed / kCountSeconds, 0.0f, 1.0f);
    return static_cast<int>(std::lround(static_cast<float>(std::max(earned, 0)) * share));
}

void LevelCompleteBanner::Update() {
    // Counted while the level plays and while the banner shows: coins still flying to the purse when the
    // level ends are earned too.
    const int coins = DataManager::instance()->userData.Currency;
    earned_ += std::max(coins - lastCoins_, 0);
    lastCoins_ = coins;
    if (!shown_) return;
    elapsed_ += engine::Time::deltaTime();
    if (content) {
        const float s = SpringIn(elapsed_ / kGrowSeconds);
        content->transform().SetLocalScale({s, s, 1});
    }
    if (txtCoins) txtCoins->text = "+" + std::to_string(CoinsShown(earned_, elapsed_ - kGrowSeconds));
}

}  // namespace game
