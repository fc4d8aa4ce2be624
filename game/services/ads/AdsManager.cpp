/*
 * Runs rewarded videos, interstitials, the offerwall and banners through the mediation service,
 * and reports them to attribution and the ad log. Start validates the setup, subscribes to the
 * mediation's events and sets enabled_, which guards the later calls. A show request stores its
 * callback, raises a pending flag and returns; the opened, closed and show-failed events then
 * settle it. Rewards are paid on close after a grant, while an interstitial's callback runs on
 * close or on a failed show.
 */
#include "game/services/ads/AdsManager.h"

#include <cctype>
#include <exception>

#include "engine/base/Log.h"
#include "engine/platform/Preferences.h"
#include "game/services/ServicesHolder.h"
#include "game/services/ads/MediationInfo.h"
#include "game/services/logserver/AccountManager.h"
#include "game/services/logserver/LogManager.h"

namespace game {
namespace {

std::string Tagged(std::string_view message) {
    return std::string(AdsManager::TAG) + " " + std::string(message);
}

std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast matters: std::tolower is undefined for negative values, which a plain char can
    // hold.
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string ErrorText(const AdError& error) {
    return "code " + std::to_string(error.code) + ", " + error.description;
}

// Returns a reference to the argument itself when it isn't empty, so the result must not outlive
// the string passed in.
const std::string& OrUnknown(const std::string& s) {
    static const std::string unknown = "unknown";
    return s.empty() ? unknown : s;
}

/// The serving instance for the ad log; a failure to read it only costs the log its details.
std::optional<AdsInformation> ServingInstance(AdsType kind) {
    try {
        return kind == AdsType::RewardedVideo ? MediationInfo::GetAvailableAdsInformation()
                                              : MediationInfo::GetAvailableInterstitialInformation();
    } catch (const std::exception&) {
        engine::Log::Warning(Tagged("Get Ads Information Failed"));
        return std::nullopt;
    }
}

}  // namespace

// Both log hooks go to LogManager by default. They are tested before each call, so an empty hook
// simply turns that log off.
AdsManager::AdsManager() {
    adLog_.logAds = &LogManager::LogAds;
    adLog_.updateLogAds = &LogManager::UpdateLogAds;
}

// A prefix is not accepted: "0x12ab34" has eight characters but fails on the x.
bool AdsManager::IsValidAppKey(std::string_view key) {
    if (key.size() != 8) return false;
    for (char c : key)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

// For example "abcdef" becomes "ab******", while "abcde" becomes just "******".
std::string AdsManager::MaskSecret(std::string_view secret) {
    // A fixed-length mask says nothing about the length; short secrets show nothing at all.
    return (secret.size() >= 6 ? std::string(secret.substr(0, 2)) : std::string()) + "******";
}

// Pairs each subscription with its removal. The stored remover refers to the event itself, so the
// mediation's events must still exist when OnDestroy runs the removers.
template <class... A, class F>
void AdsManager::Listen(engine::Event<A...>& event, F handler) {
    int token = event.Add(std::move(handler));
    unsubscribe_.push_back([&event, token] { event.Remove(token); });
}

void AdsManager::Start() {
    const GameServices& services = ServicesHolder::Current();
    // The pointers are copied once here, so a bundle handed over after Start does not reach this
    // manager.
    mediation_ = services.ads;
    attribution_ = services.attribution;
    if (!mediation_) {
        engine::Log::Error(Tagged("No ad-mediation service is configured; ads are off"));
        return;
    }
    if (appKeyAndroid.empty()) {
        engine::Log::Error(Tagged("No app key is set (setting adAppKeyAndroid); ads are off"));
        return;
    }
    if (!IsValidAppKey(appKeyAndroid)) {
        engine::Log::Error(Tagged("The app key " + MaskSecret(appKeyAndroid) +
                                  " is not 8 hexadecimal characters (setting adAppKeyAndroid); ads are off"));
        return;
    }
    engine::Log::Info(Tagged("Init ad mediation with app key " + MaskSecret(appKeyAndroid)));
    mediation_->ValidateIntegration();
    mediation_->Init(appKeyAndroid);
    // This must be set before ListenToInterstitials, which returns at once while ads are not
    // enabled.
    enabled_ = true;

    // For a player who removed interstitials nothing is subscribed or loaded;
    // SetRemoveInterstitialAds can make up for it later.
    if (!IsRemovedInterstitialAds()) ListenToInterstitials();

    AdMediationEvents& events = mediation_->Events();
    Listen(events.rewardedOpened, [this] { OnRewardedOpened(); });
    Listen(events.rewardedClosed, [this] { OnRewardedClosed(); });
    Listen(events.rewardedGranted, [this] { OnRewardedGranted(); });
    Listen(events.rewardedShowFailed, [this](const AdError& e) { OnRewardedShowFailed(e); });
    Listen(events.offerwallShowFailed, [](const AdError& e) { engine::Log::Error(Tagged(e.description)); });
    // Availability is known only from this event, so the offerwall is refused until the service
    // has reported it.
    Listen(events.offerwallAvailability, [this](bool available) { _offerWallAvailable = available; });

    _offerWallCustomParams = {{"code", std::to_string(AccountManager::Instance().Code())},
                              {"gameId", gameId}};
    mediation_->SetOfferwallCustomParams(_offerWallCustomParams);
    mediation_->SetClientSideCallbacks(false);

    Listen(events.bannerLoaded, [] { engine::Log::Info(Tagged("Banner loaded")); });
    Listen(events.bannerLoadFailed, [this](const AdError& e) {
        engine::Log::Warning(Tagged("Banner load failed: " + ErrorText(e)));
        // Each failed load starts one delayed retry, so attempts go on at that interval for as
        // long as loads fail.
        StartCoroutine(IELoadBanner());
    });
    Listen(events.bannerClicked, [] { engine::Log::Info(Tagged("Banner clicked")); });
    Listen(events.bannerScreenPresented, [] { engine::Log::Info(Tagged("Banner screen presented")); });
    Listen(events.bannerScreenDismissed, [] { engine::Log::Info(Tagged("Banner screen dismissed")); });
    Listen(events.bannerLeftApplication, [] { engine::Log::Info(Tagged("Banner left application")); });
}

void AdsManager::ListenToInterstitials() {
    // The flag keeps a second call from subscribing again, which would run every handler twice and
    // so call the close callback twice.
    if (listeningToInterstitials_ || !enabled_) return;
    listeningToInterstitials_ = true;
    AdMediationEvents& events = mediation_->Events();
    Listen(events.interstitialOpened, [this] { OnInterstitialOpened(); });
    Listen(events.interstitialClosed, [this] { OnInterstitialClosed(); });
    Listen(events.interstitialLoadFailed,
           [](const AdError& e) { engine::Log::Error(Tagged("Interstitial load failed: " + ErrorText(e))); });
    Listen(events.interstitialShowFailed, [this](const AdError& e) { OnInterstitialShowFailed(e); });
    mediation_->LoadInterstitial();
}

// The handlers capture this object, so they must be gone before it is. Clearing enabled_ turns
// later requests away.
void AdsManager::OnDestroy() {
    for (auto& remove : unsubscribe_)
        remove();
    unsubscribe_.clear();
    enabled_ = false;
}

void AdsManager::OnApplicationPause(bool paused) {
    if (enabled_) mediation_->OnApplicationPause(paused);
}

bool AdsManager::IsRewardedVideoAvailable() const {
    // enabled_ is tested first because mediation_ may be null when ads are off.
    return enabled_ && mediation_->IsRewardedVideoAvailable();
}

bool AdsManager::IsInterstitialAdsAvailable() const {
    return enabled_ && mediation_->IsInterstitialReady();
}

// Interstitials count as removed only for a stored 1; a missing key or any other value leaves them
// on.
bool AdsManager::IsRemovedInterstitialAds() {
    auto& prefs = engine::Preferences::Shared();
    return prefs.HasKey(KeyRemovedInterstitialAds) && prefs.GetInt(KeyRemovedInterstitialAds) == 1;
}

// Setting 1 leaves existing subscriptions in place. It still takes effect at once, because
// ShowInterstitialAd reads the preference on every request.
void AdsManager::SetRemoveInterstitialAds(int flag) {
    auto& prefs = engine::Preferences::Shared();
    prefs.SetInt(KeyRemovedInterstitialAds, flag);
    // The flag is bought or granted; losing it to a crash before the next focus loss would cost the player.
    if (!prefs.File().empty()) prefs.Save();
    // Interstitials switched back on in this process still need their events heard, or a shown one
    // would never report its close.
    if (flag != 1) ListenToInterstitials();
}

// Success in showAdsResult means that the show was requested, not that the video was watched. The
// reward itself comes from OnRewardedClosed.
void AdsManager::ShowRewardedAds(Callback onRewardedComplete, ResultCallback showAdsResult,
                                 const std::string& where, int level, bool showRewardInstead) {
    if (IsRewardedVideoAvailable()) {
        // The slots always take the newest request, even while another ad is open.
        _onRewardedComplete = std::move(onRewardedComplete);
        _isFinishVideo = false;
        if (FullScreenBusy()) return;
        // Raised before the call so that a show failure reported from inside it still counts
        // against this request.
        rewardedShowPending_ = true;
        mediation_->ShowRewardedVideo();
        // If the instance can't be read, the empty strings passed on below are logged as
        // "unknown".
        auto entry = ServingInstance(AdsType::RewardedVideo);
        if (showAdsResult) showAdsResult(ShowAdsResult::Success);
        SendLogAds(AdsType::RewardedVideo, entry ? entry->Id : "", entry ? entry->Detail : "",
                   entry ? entry->Name : "", where, level);
        return;
    }
    if (showRewardInstead) {
        engine::Log::Info(Tagged("Reward not available, show Interstitial instead"));
        // The reward callback becomes the interstitial's close callback here, so it then runs
        // without any grant.
        ShowInterstitialAd(std::move(onRewardedComplete), std::move(showAdsResult), where, level);
        return;
    }
    if (showAdsResult) showAdsResult(ShowAdsResult::AdsNotAvailable);
}

void AdsManager::ShowInterstitialAd(Callback onInterstitialClosed, ResultCallback showAdsResult,
                                    const std::string& where, int level) {
    // The removal is checked before availability, so such a player gets RemovedInterstitial even
    // while ads are off. Neither early exit runs onInterstitialClosed: the caller has to go on by
    // the result it gets.
    if (IsRemovedInterstitialAds()) {
        if (showAdsResult) showAdsResult(ShowAdsResult::RemovedInterstitial);
        return;
    }
    if (!IsInterstitialAdsAvailable()) {
        if (showAdsResult) showAdsResult(ShowAdsResult::AdsNotAvailable);
        // Asks for an ad now, so that a later request may find one ready.
        if (enabled_) mediation_->LoadInterstitial();
        return;
    }
    _onInterstitialClosed = std::move(onInterstitialClosed);
    if (FullScreenBusy()) return;
    interstitialShowPending_ = true;
    mediation_->ShowInterstitial();
    auto entry = ServingInstance(AdsType::Interstitial);
    if (showAdsResult) showAdsResult(ShowAdsResult::Success);
    SendLogAds(AdsType::Interstitial, entry ? entry->Id : "", entry ? entry->Name : "",
               entry ? entry->Name : "", where, level);
}

// The result callback hears only of a refusal; an offerwall that is shown is not reported through
// it.
void AdsManager::ShowOfferWall(ResultCallback result) {
    if (enabled_ && _offerWallAvailable) {
        mediation_->ShowOfferwall();
        return;
    }
    engine::Log::Info(Tagged("Offerwall not available"));
    if (result) result(ShowAdsResult::OfferWallNotAvailable);
}

void AdsManager::RequestBanner() {
    if (!enabled_) {
        engine::Log::Info(Tagged("Ads are off; no banner"));
        return;
    }
    mediation_->LoadBanner(BannerPosition::Top);
}

engine::Routine AdsManager::IELoadBanner() {
    // RequestBanner checks enabled_ again after the wait, as ads may have been turned off
    // meanwhile.
    co_await engine::WaitForSeconds{kBannerRetrySeconds};
    RequestBanner();
}

// Only the event name is lower-cased: a type "Video" gives "af_ad_opened_video" with af_type still
// "Video".
void AdsManager::TrackAdOpened(std::string_view adType) {
    if (attribution_)
        attribution_->TrackEvent("af_ad_opened_" + Lower(adType), {{"af_type", std::string(adType)}});
}

void AdsManager::TrackAdCompleted(std::string_view adType) {
    if (attribution_)
        attribution_->TrackEvent("af_ad_complete_" + Lower(adType), {{"af_type", std::string(adType)}});
}

void AdsManager::SendLogAds(AdsType type, const std::string& adId, const std::string& adSource,
                            const std::string& adName, const std::string& where, int level) {
    if (adLog_.logAds)
        adLog_.logAds(type, OrUnknown(adId), OrUnknown(adSource), OrUnknown(adName), where, level);
}

// The update names no ad, so it has to follow the SendLogAds of its own show and precede that of
// the next one.
void AdsManager::SendUpdateLogAds(AdsStatus status) {
    if (adLog_.updateLogAds) adLog_.updateLogAds(status);
}

void AdsManager::OnRewardedOpened() {
    // The request is settled once the ad opens: a show failure arriving after this is logged but
    // no longer booked.
    rewardedShowPending_ = false;
    TrackAdOpened(VideoAdsTrackKey);
    _isShowingAds = true;
}

// Only notes the grant. The callback waits for the close, so the game does not react while the
// video still covers it.
void AdsManager::OnRewardedGranted() {
    _isFinishVideo = true;
}

void AdsManager::OnRewardedClosed() {
    // Both flags drop before the reward callback runs, since that callback may ask for another ad.
    _isShowingAds = false;
    rewardedShowPending_ = false;
    // The log update goes first: the reward callback may already request the next ad, which starts a
    // new ad session, and this outcome must not be booked against it.
    if (_isFinishVideo) {
        SendUpdateLogAds(AdsStatus::Success);
        TrackAdCompleted(VideoAdsTrackKey);
        Callback reward = _onRewardedComplete;  // a copy: the callback may replace the slot
        if (reward) reward();
    } else {
        SendUpdateLogAds(AdsStatus::Fail);
    }
}

void AdsManager::OnRewardedShowFailed(const AdError& error) {
    engine::Log::Warning(Tagged("Rewarded video show failed: " + ErrorText(error)));
    // A failure that belongs to no pending request must not mark an ad in the log as failed. The
    // reward callback is not run on a failure.
    if (!rewardedShowPending_) return;
    rewardedShowPending_ = false;
    SendUpdateLogAds(AdsStatus::Fail);
}

void AdsManager::OnInterstitialOpened() {
    interstitialShowPending_ = false;
    TrackAdOpened(FullscreenAdsTrackKey);
    _isShowingAds = true;
}

void AdsManager::OnInterstitialClosed() {
    _isShowingAds = false;
    interstitialShowPending_ = false;
    // The next interstitial starts loading before the callback runs, so the game's next steps do
    // not delay it.
    mediation_->LoadInterstitial();
    TrackAdCompleted(FullscreenAdsTrackKey);
    SendUpdateLogAds(AdsStatus::Success);
    // Copied because the callback may call ShowInterstitialAd, which assigns to this slot and
    // would destroy the function while it runs.
    Callback closed = _onInterstitialClosed;
    if (closed) closed();
}

void AdsManager::OnInterstitialShowFailed(const AdError& error) {
    engine::Log::Warning(Tagged("Interstitial show failed: " + ErrorText(error)));
    // Lets each request go on only once: a second failure event finds the flag down and does not
    // run the close callback again.
    if (!interstitialShowPending_) return;
    interstitialShowPending_ = false;
    // The caller was told Success and waits for the close to go on (next level, restart): without this
    // the run would stop on the won or lost level for good.
    SendUpdateLogAds(AdsStatus::Fail);
    mediation_->LoadInterstitial();
    Callback closed = _onInterstitialClosed;
    if (closed) closed();
}

}  // namespace game
