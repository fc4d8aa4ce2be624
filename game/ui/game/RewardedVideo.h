// The road every "watch a video for ..." button of a run takes, so that each logs the same events.
#pragma once

#include <functional>
#include <string>

#include "game/services/analytics/AnalyticHelper.h"

namespace game {

class RewardedVideo {
public:
    /// Shows a rewarded video for `where` (never an interstitial instead). An admin build is rewarded at
    /// once, with nothing logged; otherwise "reward_request" is logged, then "reward_complete" before
    /// `onReward`, or "reward_fail" before `onNotAvailable` when no video is ready. `params` go with all
    /// three events. The callbacks hold Refs of their own where their owner may be gone by then.
    static void Show(const std::string& where, std::function<void()> onReward,
                     std::function<void()> onNotAvailable = nullptr, const EventParams& params = {});
};

}  // namespace game
