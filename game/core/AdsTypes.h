// Kinds and outcomes of ads, shared by the ad manager and the log server's ad logs.
#pragma once

#include <cstdint>
#include <string_view>

namespace game {

enum class ShowAdsResult : int32_t {
    OfferWallNotAvailable = 0,
    AdsNotAvailable = 1,
    RemovedInterstitial = 2,
    Success = 3
};
enum class AdsType : int32_t { RewardedVideo = 0, Interstitial = 1 };
enum class AdsStatus : int32_t { Open = 0, Fail = 1, Success = 2 };

/// The value names, as the ad logs send them.
constexpr std::string_view ToString(AdsType t) {
    return t == AdsType::RewardedVideo ? "RewardedVideo" : "Interstitial";
}
constexpr std::string_view ToString(AdsStatus s) {
    return s == AdsStatus::Open ? "Open" : s == AdsStatus::Fail ? "Fail" : "Success";
}

}  // namespace game
