// Ad network of the desktop and headless builds: stands in for the phone's mediation SDK with a settable
// fill, a load time and scripted outcomes, and answers the mediation-text query like the publisher SDK's
// platform side. Time advances once per frame in unscaled time (pausing the game does not pause a video).
// A renderer draws the video overlay from Showing(): which kind is on screen and the seconds left.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Result.h"
#include "engine/core/Engine.h"
#include "game/core/AdsTypes.h"
#include "game/services/ads/IAdMediation.h"

namespace game {

/// How each load of an ad turns out.
struct SimulatedFill {
    enum class Kind { Always, Never, Rate };
    Kind kind = Kind::Always;
    double rate = 1.0;  ///< Rate: chance 0..1 that a load fills
    /// Rate: the fills' own seed ("rate:P:SEED"), the same seed giving the same sequence of fills; without
    /// one they follow the run's seed.
    std::optional<uint32_t> seed{};

    /// Parses "fill", "nofill" or "rate:P" (P from 0 to 1, optionally "rate:P:SEED"); refused when the
    /// text is none of these.
    static engine::Result<SimulatedFill> Parse(std::string_view text);
};

/// What happens when a shown ad plays.
enum class SimulatedAdOutcome {
    Watched,       ///< plays to the end; a rewarded video grants its reward
    ClosedEarly,   ///< the player closes it halfway; no reward
    FailedToShow,  ///< the SDK reports a show failure instead of opening
};

class SimulatedAdMediation : public IAdMediation, public engine::EngineSystem {
public:
    struct Options {
        SimulatedFill fill{};
        uint32_t seed = 1;                 ///< the run's: the fills' seed unless `fill` names its own
        float loadSeconds = 1.0f;          ///< from a load request to its outcome
        float rewardedSeconds = 15.0f;     ///< length of a rewarded video
        float interstitialSeconds = 5.0f;  ///< length of an interstitial
        bool offerwallAvailable = false;
        /// A shown ad stays on its last frame until CloseShownAd, as a phone's end card waits for its close
        /// button (a rewarded video grants its reward at its end); without, it closes by itself at the end.
        bool holdAtEnd = false;
    };
    /// The ad on screen, for the overlay.
    struct ShownAd {
        AdsType kind = AdsType::RewardedVideo;
        float secondsLeft = 0;      ///< counts down to 0 in unscaled time
        float seconds = 0;          ///< the ad's full length
        bool rewardEarned = false;  ///< a rewarded video ran to its end (it waits for its close when held)
    };

    SimulatedAdMediation();
    explicit SimulatedAdMediation(Options options);

    /// Outcomes of the next shows, in order; once used up every show is `defaultOutcome`.
    void ScriptOutcomes(std::initializer_list<SimulatedAdOutcome> outcomes);
    SimulatedAdOutcome defaultOutcome = SimulatedAdOutcome::Watched;

    /// Advances loads and the shown ad by `seconds`; all events fire from here, on the caller's thread.
    void Advance(float seconds);
    /// The player pressed the overlay's close button: the ad closes now (a rewarded video unrewarded,
    /// unless it already ran to its end).
    void CloseShownAd();

    std::optional<ShownAd> Showing() const;
    /// Holds shown ads at their end from now on (the window build: a player closes them).
    void SetHoldAtEnd(bool hold) { options_.holdAtEnd = hold; }
    bool BannerVisible() const { return bannerVisible_; }
    BannerPosition BannerPlace() const { return bannerPosition_; }
    bool Initialised() const { return initialised_; }

    // IAdMediation
    AdMediationEvents& Events() override { return events_; }
    void ValidateIntegration() override;
    void Init(const std::string& appKey) override;
    void OnApplicationPause(bool paused) override { paused_ = paused; }
    bool IsRewardedVideoAvailable() override { return rewarded_.ready; }
    void ShowRewardedVideo() override;
    bool IsInterstitialReady() override { return interstitial_.ready; }
    void LoadInterstitial() override;
    void ShowInterstitial() override;
    void LoadBanner(BannerPosition position) override;
    void SetOfferwallCustomParams(const std::map<std::string, std::string>& params) override {
        offerwallParams_ = params;
    }
    void SetClientSideCallbacks(bool enabled) override { clientSideCallbacks_ = enabled; }
    void ShowOfferwall() override;
    std::string CallPlatformStatic(std::string_view className, std::string_view method) override;

    // engine::EngineSystem: one tick per frame in the input phase, where platform answers arrive, before
    // Update.
    void Run(engine::SystemPhase phase) override;

private:
    struct Slot {
        bool ready = false;
        float loadLeft = -1;  ///< seconds until the running load ends; negative: no load running
    };
    struct Playing {
        ShownAd ad;
        SimulatedAdOutcome outcome;
        bool opened = false;  ///< the opened event went out (it fires on the tick after the show)
    };

    bool DrawFill();
    SimulatedAdOutcome NextOutcome();
    void Show(AdsType kind);
    /// The shown ad starts playing: its open event goes out.
    void OpenPlayingAd();
    void Finish(bool rewarded);
    void AdvanceLoads(float seconds);
    std::string MediationText(AdsType kind) const;
    /// SDK answers never come inside the call that caused them: they wait for the next tick.
    void Defer(std::function<void()> event) { deferred_.push_back(std::move(event)); }
    void DeferShowFailure(AdsType kind, AdError error);

    Options options_;
    AdMediationEvents events_;
    std::mt19937 random_;
    std::deque<SimulatedAdOutcome> script_;
    bool initialised_ = false;
    bool paused_ = false;
    Slot rewarded_, interstitial_, banner_;
    bool bannerVisible_ = false;
    BannerPosition bannerPosition_ = BannerPosition::Top;
    std::optional<Playing> playing_;
    std::vector<std::function<void()>> deferred_;  ///< answers to calls, delivered on the next tick
    std::map<std::string, std::string> offerwallParams_;
    bool clientSideCallbacks_ = true;
};

}  // namespace game
