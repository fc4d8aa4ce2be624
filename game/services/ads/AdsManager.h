// The one place the game asks for ads: rewarded videos, interstitials, the top banner and the offerwall.
// Every caller gets the same contract: a result callback with a ShowAdsResult (Success as soon as the SDK
// was told to show, before the ad is watched) and a completion callback that runs only when the reward
// was earned or the interstitial closed. Around each shown ad it sends two attribution events and an ad
// log to the log server.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/routine/Routine.h"
#include "game/core/AdsTypes.h"
#include "game/core/NSDK_PersistentSingleton.h"
#include "game/services/ads/IAdMediation.h"
#include "game/services/ads/IAttribution.h"

namespace game {

class AdsManager : public NSDK_PersistentSingleton<AdsManager> {
public:
    static constexpr std::string_view TAG = "[VELMORA]";
    static constexpr std::string_view VideoAdsTrackKey = "VIDEO";
    static constexpr std::string_view FullscreenAdsTrackKey = "FULLSCREEN";
    static constexpr std::string_view KeyRemovedInterstitialAds = "velmora_manager_removed_interstitial_ads";
    /// Seconds between a failed banner load and the next request.
    static constexpr float kBannerRetrySeconds = 5.0f;

    using Callback = std::function<void()>;
    using ResultCallback = std::function<void(ShowAdsResult)>;

    /// Where the ad logs go: the log server's LogManager, unless a test listens in.
    struct AdLogSink {
        std::function<void(AdsType type, const std::string& adId, const std::string& adSource,
                           const std::string& adName, const std::string& adWhere, int level)>
            logAds;
        std::function<void(AdsStatus status)> updateLogAds;
    };

    std::string gameId = "-1";  ///< sent with the offerwall's custom parameters
    std::string appKeyAndroid;  ///< secret: 8 hexadecimal characters; the desktop build passes this one
    std::string appKeyIos;      ///< secret: 8 hexadecimal characters

    AdsManager();

    void SetAdLogSink(AdLogSink sink) { adLog_ = std::move(sink); }

    /// Shows a rewarded video. `onRewardedComplete` runs when the player earned the reward; with no video
    /// ready and `showRewardInstead`, an interstitial is shown instead and the callback runs at its close.
    void ShowRewardedAds(Callback onRewardedComplete, ResultCallback showAdsResult = nullptr,
                         const std::string& where = "", int level = 0, bool showRewardInstead = true);
    /// Shows an interstitial; `onInterstitialClosed` runs when it closes (or fails to show after Success).
    void ShowInterstitialAd(Callback onInterstitialClosed = nullptr, ResultCallback showAdsResult = nullptr,
                            const std::string& where = "", int level = 0);
    /// The SDK has a rewarded video ready (false while ads are off).
    bool IsRewardedVideoAvailable() const;
    /// The SDK has an interstitial ready (false while ads are off).
    bool IsInterstitialAdsAvailable() const;
    /// The stored removal flag exists and holds 1.
    static bool IsRemovedInterstitialAds();
    /// Stores the removal flag (1 removes interstitials) and saves the preferences.
    void SetRemoveInterstitialAds(int flag);
    /// Shows the offerwall, or answers OfferWallNotAvailable.
    void ShowOfferWall(ResultCallback result = nullptr);
    /// Requests the standard banner at the top of the screen; a failed load retries every 5 s.
    void RequestBanner();

    /// The SDK was initialised with a valid app key; false means every request answers "not available".
    bool AdsEnabled() const { return enabled_; }
    /// A full-screen ad is open (from the SDK's opened event to its closed event).
    bool IsShowingAds() const { return _isShowingAds; }

    /// An app key the SDK accepts: exactly 8 hexadecimal characters.
    static bool IsValidAppKey(std::string_view key);
    /// What the debug log may show of a secret: its first 2 characters and a fixed mask.
    static std::string MaskSecret(std::string_view secret);

protected:
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    template <class... A, class F>
    void Listen(engine::Event<A...>& event, F handler);
    void ListenToInterstitials();
    void TrackAdOpened(std::string_view adType);
    void TrackAdCompleted(std::string_view adType);
    void SendLogAds(AdsType type, const std::string& adId, const std::string& adSource,
                    const std::string& adName, const std::string& where, int level);
    void SendUpdateLogAds(AdsStatus status);
    /// An ad is open, or was asked for and the SDK has not said yet whether it opened: no second show.
    bool FullScreenBusy() const { return _isShowingAds || rewardedShowPending_ || interstitialShowPending_; }

    void OnRewardedOpened();
    void OnRewardedGranted();
    void OnRewardedClosed();
    void OnRewardedShowFailed(const AdError& error);
    void OnInterstitialOpened();
    void OnInterstitialClosed();
    void OnInterstitialShowFailed(const AdError& error);
    engine::Routine IELoadBanner();

    bool _isFinishVideo = false;
    bool _isShowingAds = false;
    bool _offerWallAvailable = false;
    std::map<std::string, std::string> _offerWallCustomParams;
    Callback _onRewardedComplete;
    Callback _onInterstitialClosed;

    // The services bundle's ad-mediation and attribution SDKs, taken on the first frame.
    IAdMediation* mediation_ = nullptr;
    IAttribution* attribution_ = nullptr;
    AdLogSink adLog_;
    bool enabled_ = false;
    bool listeningToInterstitials_ = false;
    // Shows this manager asked for that the SDK has not opened or refused yet. They count as open for the
    // showing guard (a double tap in one frame shows one ad); a failed show closes the ad's log session
    // and, for an interstitial, still lets the caller's flow go on.
    bool rewardedShowPending_ = false;
    bool interstitialShowPending_ = false;
    std::vector<std::function<void()>> unsubscribe_;
};

}  // namespace game
