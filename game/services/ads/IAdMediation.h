// The ad-mediation SDK as the game uses it. The adapters implement it; every event below is delivered on
// the main thread (an SDK that completes elsewhere posts to the main thread first).
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/core/Event.h"

namespace game {

/// What the SDK says about a failed load or show.
struct AdError {
    int code = 0;
    std::string description;
};

enum class BannerPosition { Top, Bottom };

/// The SDK's events; subscribers keep the token of each handler they add and remove it when they go.
struct AdMediationEvents {
    engine::Event<> rewardedOpened;
    /// The player watched far enough to earn the reward; may come before or after rewardedClosed.
    engine::Event<> rewardedGranted;
    engine::Event<> rewardedClosed;
    engine::Event<const AdError&> rewardedShowFailed;

    engine::Event<> interstitialReady;
    engine::Event<> interstitialOpened;
    engine::Event<> interstitialClosed;
    engine::Event<const AdError&> interstitialLoadFailed;
    engine::Event<const AdError&> interstitialShowFailed;

    engine::Event<bool> offerwallAvailability;
    engine::Event<const AdError&> offerwallShowFailed;

    engine::Event<> bannerLoaded;
    engine::Event<const AdError&> bannerLoadFailed;
    engine::Event<> bannerClicked;
    engine::Event<> bannerScreenPresented;
    engine::Event<> bannerScreenDismissed;
    engine::Event<> bannerLeftApplication;
};

class IAdMediation {
public:
    virtual ~IAdMediation() = default;

    virtual AdMediationEvents& Events() = 0;

    /// Checks that the SDK and its network adapters are integrated; findings go to the debug log.
    virtual void ValidateIntegration() = 0;
    /// Starts the SDK. `appKey` is a secret: implementations never log it.
    virtual void Init(const std::string& appKey) = 0;
    /// The application was paused (true) or resumed (false).
    virtual void OnApplicationPause(bool paused) = 0;

    /// A rewarded video is loaded and can be shown now. The SDK loads rewarded videos by itself.
    virtual bool IsRewardedVideoAvailable() = 0;
    virtual void ShowRewardedVideo() = 0;

    virtual bool IsInterstitialReady() = 0;
    /// Starts loading one interstitial; interstitialReady or interstitialLoadFailed follows.
    virtual void LoadInterstitial() = 0;
    virtual void ShowInterstitial() = 0;

    /// Requests a banner of the standard size (320 x 50 points); bannerLoaded or bannerLoadFailed follows.
    virtual void LoadBanner(BannerPosition position) = 0;

    /// Parameters the offerwall hands back to the game's server with each credit.
    virtual void SetOfferwallCustomParams(const std::map<std::string, std::string>& params) = 0;
    /// Whether credits are also reported to the client (the game takes them from its server only).
    virtual void SetClientSideCallbacks(bool enabled) = 0;
    virtual void ShowOfferwall() = 0;

    /// The publisher SDK's platform side: the text returned by static `method` of platform class
    /// `className`. Throws std::exception when the class or method is missing or the call fails.
    virtual std::string CallPlatformStatic(std::string_view className, std::string_view method) = 0;
};

}  // namespace game
