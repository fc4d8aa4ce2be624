/*
 * Imitates an ad mediation SDK with timers instead of a network. Load and show calls only change
 * state or queue an event; Run then calls Advance each frame, which delivers queued events, moves
 * the load timers and finally plays the current ad. One ad plays at a time, held in playing_, and
 * rewarded and interstitial ads each have a slot that must be ready before a show. Init has to
 * come first, since loads and shows before it are answered with a failure event. Event handlers
 * may call back into this object, so state is settled before events go out.
 */
#include "adapters/SimulatedAdMediation.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/core/Time.h"
#include "game/services/ads/MediationInfo.h"

namespace game {
namespace {

constexpr const char* kLogPrefix = "SimulatedAdMediation: ";

// Error codes in the style of a mediation SDK, so the debug lines read like a phone's.
constexpr int kNotInitialised = 508;
// Used both for a show without a ready ad and for an interstitial load that draws no fill.
constexpr int kNoFill = 509;
constexpr int kShowFailed = 520;
constexpr int kBannerNoFill = 606;
constexpr int kOfferwallUnavailable = 1023;

// The network's instance configuration as the platform side reports it: the serving instance leaves
// its placement blank and is named through the instance map, the backfill names its unit directly.
constexpr std::string_view kPrimaryConfig =
    R"({"placementId":"","controllerConfig":{"instancesMap":{)"
    R"("rewardedVideo":[{"demandGroupName":"sim","instances":["sim-rv-1","sim-rv-2"]}],)"
    R"("interstitial":[{"demandGroupName":"sim","instances":["sim-is-1"]}]}}})";
constexpr std::string_view kBackfillRewarded = R"({"adUnitId":"sim-backfill-rv"})";
constexpr std::string_view kBackfillInterstitial = R"({"adUnitId":"sim-backfill-is"})";

}  // namespace

// Accepts "fill", "nofill" or "rate:P" with an optional seed. "rate:0.3:7" splits into rate text
// "0.3" and seed text "7", giving rate 0.3 and seed 7; "rate:0.3" leaves the seed at its default.
engine::Result<SimulatedFill> SimulatedFill::Parse(std::string_view text) {
    using Parsed = engine::Result<SimulatedFill>;
    SimulatedFill fill;
    if (text == "fill") return Parsed::Of(fill);
    if (text == "nofill") {
        fill.kind = Kind::Never;
        return Parsed::Of(fill);
    }
    auto fail = [&] {
        return Parsed::Fail(
            "ads mode \"" + std::string(text) +
            "\": expected fill, nofill or rate:P with P from 0 to 1 (rate:P:SEED for a chosen seed)");
    };
    if (!text.starts_with("rate:")) return fail();
    std::string_view rest = text.substr(5);
    std::string_view rateText = rest.substr(0, rest.find(':'));
    // from_chars for doubles ignores the locale, so "0.5" parses the same everywhere.
    double rate = -1;
    auto [end, ec] = std::from_chars(rateText.data(), rateText.data() + rateText.size(), rate);
    // The end check rejects trailing text such as "0.5x", and isfinite is needed because NaN would
    // pass both range comparisons.
    if (ec != std::errc{} || end != rateText.data() + rateText.size() || !std::isfinite(rate) || rate < 0 ||
        rate > 1)
        return fail();
    fill.kind = Kind::Rate;
    fill.rate = rate;
    // A colon follows the rate, so a seed is required: "rate:0.5:" fails, and so do a negative
    // seed and one that doesn't fit 32 bits.
    if (rateText.size() < rest.size()) {
        std::string_view seedText = rest.substr(rateText.size() + 1);
        uint32_t seed = 0;
        auto [send, sec] = std::from_chars(seedText.data(), seedText.data() + seedText.size(), seed);
        if (seedText.empty() || sec != std::errc{} || send != seedText.data() + seedText.size())
            return fail();
        fill.seed = seed;
    }
    return Parsed::Of(fill);
}

SimulatedAdMediation::SimulatedAdMediation() : SimulatedAdMediation(Options{}) {}

// A seed given with the fill mode takes precedence over the general one in the options.
SimulatedAdMediation::SimulatedAdMediation(Options options)
    : engine::EngineSystem(engine::PhaseBit(engine::SystemPhase::Input)),
      options_(options),
      random_(options.fill.seed.value_or(options.seed)) {}

void SimulatedAdMediation::ScriptOutcomes(std::initializer_list<SimulatedAdOutcome> outcomes) {
    script_.insert(script_.end(), outcomes.begin(), outcomes.end());
}

// Takes one scripted outcome per show that passes the checks in Show; refused shows use none up.
// Once the script is empty, defaultOutcome applies.
SimulatedAdOutcome SimulatedAdMediation::NextOutcome() {
    if (script_.empty()) return defaultOutcome;
    SimulatedAdOutcome next = script_.front();
    script_.pop_front();
    return next;
}

// Only the Rate kind consumes a random number.
bool SimulatedAdMediation::DrawFill() {
    switch (options_.fill.kind) {
        case SimulatedFill::Kind::Always:
            return true;
        case SimulatedFill::Kind::Never:
            return false;
        case SimulatedFill::Kind::Rate:
            break;
    }
    // The engine's output sequence is fixed by the standard (unlike the distributions), so a seed gives
    // the same fills with every compiler.
    double u = static_cast<double>(random_() >> 8) / 16777216.0;
    // Dropping 8 bits of a 32-bit draw leaves 24, and 16777216 is 2^24, so u runs from 0 to just
    // below 1. The strict comparison then makes rate 0 never fill and rate 1 always fill.
    return u < options_.fill.rate;
}

void SimulatedAdMediation::ValidateIntegration() {
    engine::Log::Info(std::string(kLogPrefix) + "integration checked: simulated network, no adapters needed");
}

void SimulatedAdMediation::Init(const std::string& appKey) {
    if (initialised_) return;
    initialised_ = true;
    engine::Log::Info(std::string(kLogPrefix) + "initialised" +
                      (appKey.empty() ? " without an app key" : ""));
    rewarded_.loadLeft = options_.loadSeconds;  // rewarded videos load by themselves
    bool offerwall = options_.offerwallAvailable;
    // Deferred so that the caller hears of the offerwall from a later Advance, not from inside
    // Init.
    Defer([this, offerwall] { events_.offerwallAvailability.Invoke(offerwall); });
}

// Queues the failure instead of raising it, so the caller's show call has returned before its
// handler runs.
void SimulatedAdMediation::DeferShowFailure(AdsType kind, AdError error) {
    Defer([this, kind, error] {
        if (kind == AdsType::RewardedVideo)
            events_.rewardedShowFailed.Invoke(error);
        else
            events_.interstitialShowFailed.Invoke(error);
    });
}

// Checks run from the most general refusal to the most specific. A show refused because another ad
// is playing leaves a ready ad in its slot for later.
void SimulatedAdMediation::Show(AdsType kind) {
    Slot& slot = kind == AdsType::RewardedVideo ? rewarded_ : interstitial_;
    if (!initialised_) return DeferShowFailure(kind, {kNotInitialised, "SDK not initialised"});
    if (playing_) return DeferShowFailure(kind, {kShowFailed, "Another ad is showing"});
    if (!slot.ready) return DeferShowFailure(kind, {kNoFill, "No ads to show"});
    // The ad is spent from here on, even when its outcome is a failure to show.
    slot.ready = false;
    SimulatedAdOutcome outcome = NextOutcome();
    if (outcome == SimulatedAdOutcome::FailedToShow) {
        // Rewarded videos reload by themselves; an interstitial stays empty until LoadInterstitial
        // is called.
        if (kind == AdsType::RewardedVideo) rewarded_.loadLeft = options_.loadSeconds;
        return DeferShowFailure(kind, {kShowFailed, "Show failed"});
    }
    float seconds = kind == AdsType::RewardedVideo ? options_.rewardedSeconds : options_.interstitialSeconds;
    // The opened event isn't sent here but by the next Advance, or by CloseShownAd if that comes
    // sooner.
    playing_ = Playing{ShownAd{kind, seconds, seconds}, outcome};
}

void SimulatedAdMediation::ShowRewardedVideo() {
    Show(AdsType::RewardedVideo);
}

void SimulatedAdMediation::ShowInterstitial() {
    Show(AdsType::Interstitial);
}

void SimulatedAdMediation::LoadInterstitial() {
    if (!initialised_) {
        Defer([this] { events_.interstitialLoadFailed.Invoke({kNotInitialised, "SDK not initialised"}); });
        return;
    }
    if (interstitial_.ready || interstitial_.loadLeft >= 0) return;  // one load at a time, like the SDK
    interstitial_.loadLeft = options_.loadSeconds;
}

void SimulatedAdMediation::LoadBanner(BannerPosition position) {
    if (!initialised_) {
        Defer([this] { events_.bannerLoadFailed.Invoke({kNotInitialised, "SDK not initialised"}); });
        return;
    }
    bannerPosition_ = position;
    // A call during a load changes the position but doesn't restart the timer.
    if (banner_.loadLeft < 0) banner_.loadLeft = options_.loadSeconds;
}

void SimulatedAdMediation::ShowOfferwall() {
    if (!initialised_ || !options_.offerwallAvailable) {
        Defer([this] {
            events_.offerwallShowFailed.Invoke({kOfferwallUnavailable, "Offerwall is not available"});
        });
        return;
    }
    engine::Log::Info(std::string(kLogPrefix) + "offerwall shown (the simulation pays no credits)");
}

// Returns a copy, which may describe an ad whose opened event hasn't gone out yet.
std::optional<SimulatedAdMediation::ShownAd> SimulatedAdMediation::Showing() const {
    if (!playing_) return std::nullopt;
    return playing_->ad;
}

void SimulatedAdMediation::Run(engine::SystemPhase) {
    Advance(engine::Time::unscaledDeltaTime());
}

// A negative loadLeft means no load is running. With a load time of 1 s and ticks of 0.4 s, the
// timer goes 0.6, 0.2, -0.2 and the load ends on the third tick.
void SimulatedAdMediation::AdvanceLoads(float seconds) {
    // Fixed order, so a seeded fill rate gives the same fills run after run.
    if (rewarded_.loadLeft >= 0 && (rewarded_.loadLeft -= seconds) <= 0) {
        rewarded_.loadLeft = -1;
        if (DrawFill())
            rewarded_.ready = true;
        else
            rewarded_.loadLeft = options_.loadSeconds;  // no fill: the SDK tries again by itself
    }
    if (interstitial_.loadLeft >= 0 && (interstitial_.loadLeft -= seconds) <= 0) {
        // Cleared before the events, so a handler of the failure can call LoadInterstitial and
        // start a new load at once.
        interstitial_.loadLeft = -1;
        if (DrawFill()) {
            interstitial_.ready = true;
            events_.interstitialReady.Invoke();
        } else {
            events_.interstitialLoadFailed.Invoke({kNoFill, "No ads to show"});
        }
    }
    if (banner_.loadLeft >= 0 && (banner_.loadLeft -= seconds) <= 0) {
        banner_.loadLeft = -1;
        if (DrawFill()) {
            bannerVisible_ = true;
            events_.bannerLoaded.Invoke();
        } else {
            events_.bannerLoadFailed.Invoke({kBannerNoFill, "No fill"});
        }
    }
}

void SimulatedAdMediation::OpenPlayingAd() {
    // Set before the event, so a handler that closes the ad doesn't cause a second opened event.
    playing_->opened = true;
    if (playing_->ad.kind == AdsType::RewardedVideo)
        events_.rewardedOpened.Invoke();
    else
        events_.interstitialOpened.Invoke();
}

// While paused nothing moves: queued events, loads and the playing ad all wait.
void SimulatedAdMediation::Advance(float seconds) {
    if (paused_) return;
    std::vector<std::function<void()>> due;
    // Swapped out first because a handler may defer more events; those land in the emptied queue
    // and go out on the next Advance instead of disturbing this loop.
    due.swap(deferred_);
    for (auto& event : due)
        event();
    AdvanceLoads(seconds);
    if (!playing_) return;
    if (!playing_->opened) {
        OpenPlayingAd();
        // Returning here also matters because the opened handler may have closed the ad, leaving
        // playing_ empty.
        return;  // the countdown starts on the next tick
    }
    playing_->ad.secondsLeft = std::max(0.0f, playing_->ad.secondsLeft - seconds);
    // A 30 s ad with this outcome closes once 15 s or less are left, without a reward.
    if (playing_->outcome == SimulatedAdOutcome::ClosedEarly &&
        playing_->ad.secondsLeft <= playing_->ad.seconds / 2) {
        Finish(false);
    } else if (playing_->ad.secondsLeft <= 0 && !options_.holdAtEnd) {
        Finish(true);
    } else if (playing_->ad.secondsLeft <= 0 && !playing_->ad.rewardEarned) {
        // The end card: the reward is earned now, the close waits for the player.
        playing_->ad.rewardEarned = true;
        // The flag is already set, so neither the next tick nor Finish grants again. Nothing may
        // use playing_ after this call, as the handler may have closed the ad.
        if (playing_->ad.kind == AdsType::RewardedVideo) events_.rewardedGranted.Invoke();
    }
}

// Raises its events directly, before returning. An ad closed with time left on its countdown
// counts as not watched to the end.
void SimulatedAdMediation::CloseShownAd() {
    if (!playing_) return;
    // Keeps opened ahead of closed even for an ad closed before its first tick. Its handler may
    // itself close the ad, hence the second check of playing_ below.
    if (!playing_->opened) OpenPlayingAd();
    if (playing_) Finish(playing_->ad.secondsLeft <= 0);
}

// Requires a playing ad. Kind and reward state are copied out first because the reset destroys
// them.
void SimulatedAdMediation::Finish(bool watchedToEnd) {
    AdsType kind = playing_->ad.kind;
    const bool granted = playing_->ad.rewardEarned;
    playing_.reset();  // before the events: a handler may show the next ad at once
    if (kind == AdsType::RewardedVideo) {
        rewarded_.loadLeft = options_.loadSeconds;
        // The grant comes before the close, and is skipped when the end card already gave it.
        if (watchedToEnd && !granted) events_.rewardedGranted.Invoke();
        events_.rewardedClosed.Invoke();
    } else {
        events_.interstitialClosed.Invoke();
    }
}

// Builds two entries joined by "$$$", each with four fields split by "~~~". The third field is 1
// for the first entry when it can serve and always 0 for the backfill. Before Init the text is
// empty.
std::string SimulatedAdMediation::MediationText(AdsType kind) const {
    if (!initialised_) return {};
    const Slot& slot = kind == AdsType::RewardedVideo ? rewarded_ : interstitial_;
    // Show clears ready, so the playing ad is checked too; otherwise the network would stop being
    // reported as serving while its own ad is on screen.
    bool serving = slot.ready || (playing_ && playing_->ad.kind == kind);
    std::string_view backfill = kind == AdsType::RewardedVideo ? kBackfillRewarded : kBackfillInterstitial;
    return "0~~~SimNetwork~~~" + std::string(serving ? "1" : "0") + "~~~" + std::string(kPrimaryConfig) +
           "$$$1~~~SimBackfill~~~0~~~" + std::string(backfill);
}

// Answers the two known methods of one class; any other class or method throws, with the class
// checked first.
std::string SimulatedAdMediation::CallPlatformStatic(std::string_view className, std::string_view method) {
    if (className != MediationInfo::kPlatformClass)
        throw std::runtime_error("ClassNotFoundException: " + std::string(className));
    if (method == "GetAdsInformation") return MediationText(AdsType::RewardedVideo);
    if (method == "GetInterstitialInformation") return MediationText(AdsType::Interstitial);
    throw std::runtime_error("NoSuchMethodError: " + std::string(method));
}

}  // namespace game
