// Reads from the publisher SDK's platform side which ad-network instances serve rewarded videos and
// interstitials, so that each ad log can name the network and placement that served the ad.
//
// The platform answers with one text: entries separated by "$$$", fields of an entry by "~~~":
//   <index>~~~<network name>~~~<state, 1 = ready>~~~<instance configuration as a JSON object>
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/AdsTypes.h"
#include "game/services/ads/AdsInformation.h"

namespace game {

class MediationInfo {
public:
    static constexpr std::string_view kPlatformClass = "nimbus.mediationinfo.AdsInformation";

    // The mediation text comes from the platform side of the services bundle's ad-mediation SDK; without
    // one there is no text.

    /// Every rewarded-video instance, or nullopt when the platform gave no text.
    static std::optional<std::vector<AdsInformation>> GetAdsInformation();
    /// Every interstitial instance, or nullopt when the platform gave no text.
    static std::optional<std::vector<AdsInformation>> GetInterstitialInformation();
    /// The first rewarded-video instance with an ad ready.
    static std::optional<AdsInformation> GetAvailableAdsInformation();
    /// The first interstitial instance with an ad ready.
    static std::optional<AdsInformation> GetAvailableInterstitialInformation();

    /// Parses one mediation text for the given ad kind. Broken entries are logged and skipped; an empty
    /// text gives nullopt.
    static std::optional<std::vector<AdsInformation>> Parse(std::string_view text, AdsType kind);

private:
    static std::optional<std::vector<AdsInformation>> Read(AdsType kind);
};

}  // namespace game
