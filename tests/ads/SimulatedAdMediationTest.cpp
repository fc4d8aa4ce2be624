/*
 * Exercises a simulated ad network, first alone and then underneath the ads manager. The network
 * has its own clock: loads finish, ads open and videos run down only as Advance() is called,
 * directly in the first tests and through engine frames in the later ones. A show call therefore
 * returns before any of its events fire. Fill settings decide whether a load succeeds, and
 * scripted outcomes decide how a show ends.
 */
#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "adapters/SimulatedAdMediation.h"
#include "engine/core/Time.h"
#include "game/ui/framework/FadePanel.h"

using adstest::Results;
using adstest::Strings;
using game::SimulatedAdMediation;
using game::SimulatedAdOutcome;
using game::SimulatedFill;

namespace {

/// Every event of the simulated network, by name, in the order it fired.
struct EventLog {
    std::vector<std::string> names;
    // The handlers keep a pointer to this object and are not removed again, so the log must not be
    // copied, moved or destroyed while the network can still fire.
    explicit EventLog(game::AdMediationEvents& e) {
        auto rec = [this](const char* n) { return [this, n] { names.push_back(n); }; };
        // Failure events carry an error, so they need a handler of another shape; only the name is
        // kept.
        auto recError = [this](const char* n) {
            return [this, n](const game::AdError&) { names.push_back(n); };
        };
        e.rewardedOpened.Add(rec("rv_opened"));
        e.rewardedGranted.Add(rec("rv_granted"));
        e.rewardedClosed.Add(rec("rv_closed"));
        e.rewardedShowFailed.Add(recError("rv_show_failed"));
        e.interstitialReady.Add(rec("is_ready"));
        e.interstitialOpened.Add(rec("is_opened"));
        e.interstitialClosed.Add(rec("is_closed"));
        e.interstitialLoadFailed.Add(recError("is_load_failed"));
        e.interstitialShowFailed.Add(recError("is_show_failed"));
        e.bannerLoaded.Add(rec("banner_loaded"));
        e.bannerLoadFailed.Add(recError("banner_failed"));
    }
};

TEST(SimulatedFillTest, ParsesTheAdsModeText) {
    struct Case {
        const char* text;
        SimulatedFill::Kind kind;
        // Checked for fill and nofill as well, where it keeps its default of 1.
        double rate;
        std::optional<uint32_t> seed;  ///< none: the fills follow the run's seed
    };
    // Both ends of the range are valid rates. In "rate:0:99" the rate is 0 and the number after
    // the second colon is the seed, 99.
    const Case accepted[] = {
        {"fill", SimulatedFill::Kind::Always, 1, {}},       {"nofill", SimulatedFill::Kind::Never, 1, {}},
        {"rate:0.25", SimulatedFill::Kind::Rate, 0.25, {}}, {"rate:1", SimulatedFill::Kind::Rate, 1, {}},
        {"rate:0:99", SimulatedFill::Kind::Rate, 0, 99},
    };
    for (const auto& c : accepted) {
        SCOPED_TRACE(c.text);
        auto fill = SimulatedFill::Parse(c.text);
        // Has to stop on failure, since the lines below read the parsed value.
        ASSERT_TRUE(fill) << fill.Error();
        EXPECT_EQ(fill->kind, c.kind);
        EXPECT_DOUBLE_EQ(fill->rate, c.rate);
        EXPECT_EQ(fill->seed, c.seed);
    }
    // Refused are rates outside 0 to 1, a value that is not a number, trailing characters, a
    // missing or negative seed, and a capital letter in the mode name.
    const char* refused[] = {"rate:",     "rate:1.5",    "rate:-0.1", "rate:nan", "rate:0.5x",
                             "rate:0.5:", "rate:0.5:-3", "Fill",      ""};
    for (const char* text : refused) {
        SCOPED_TRACE(text);
        const auto fill = SimulatedFill::Parse(text);
        EXPECT_FALSE(fill);
        // The message has to list the accepted forms, so that whoever typed the text can correct
        // it.
        EXPECT_NE(fill.Error().find("fill, nofill or rate:P"), std::string::npos) << fill.Error();
    }
}

/// Which of `n` interstitial loads fill, for a fill setting.
std::vector<bool> InterstitialFills(const SimulatedFill& fill, int n) {
    // The load time of 0.5 seconds matches the step in the loop, so every round finishes exactly
    // one load.
    SimulatedAdMediation sim(adstest::SimOptions(0.5f, 15, 5, fill));
    std::vector<bool> fills;
    // Success and failure each add one entry, which keeps the list in load order with one value
    // per load.
    sim.Events().interstitialReady.Add([&] { fills.push_back(true); });
    sim.Events().interstitialLoadFailed.Add([&](const game::AdError&) { fills.push_back(false); });
    sim.Init("00000000");
    for (int i = 0; i < n; ++i) {
        sim.LoadInterstitial();
        sim.Advance(0.5f);
        // A filled ad is used up at once, so the next round starts with none in stock.
        if (sim.IsInterstitialReady()) {
            sim.ShowInterstitial();
            sim.CloseShownAd();
        }
    }
    return fills;
}

TEST(SimulatedAdMediationTest, SeededFillRateIsReproducible) {
    const SimulatedFill seven{SimulatedFill::Kind::Rate, 0.5, 7};
    // Every call creates a new network, so an equal result can come only from the seed and not
    // from state carried over.
    auto first = InterstitialFills(seven, 64);
    ASSERT_EQ(first.size(), 64u);
    EXPECT_EQ(InterstitialFills(seven, 64), first) << "same seed, same fills";
    EXPECT_NE(InterstitialFills({SimulatedFill::Kind::Rate, 0.5, 8}, 64), first)
        << "another seed, other fills";
    long filled = std::count(first.begin(), first.end(), true);
    // Some loads must fill and some must not; a generator stuck on one answer would also be
    // reproducible.
    EXPECT_GT(filled, 0);
    EXPECT_LT(filled, 64);
    // A rate of 0 fills nothing even with a seed.
    EXPECT_EQ(InterstitialFills({SimulatedFill::Kind::Rate, 0.0, 7}, 16), std::vector<bool>(16, false));
    EXPECT_EQ(InterstitialFills({SimulatedFill::Kind::Never}, 4), std::vector<bool>(4, false));
    EXPECT_EQ(InterstitialFills({SimulatedFill::Kind::Always}, 4), std::vector<bool>(4, true));
}

// With holdAtEnd the ad stays on screen after its time is up, until CloseShownAd() is called. The
// reward is granted once, however long the ad waits there.
TEST(SimulatedAdMediationTest, AHeldAdWaitsAtItsEndForTheCloseAndGrantsOnce) {
    for (game::AdsType kind : {game::AdsType::RewardedVideo, game::AdsType::Interstitial}) {
        SCOPED_TRACE(static_cast<int>(kind));
        auto options = adstest::SimOptions(1, 10);
        options.holdAtEnd = true;
        SimulatedAdMediation sim(options);
        EventLog log(sim.Events());
        sim.Init("00000000");
        sim.LoadInterstitial();
        sim.Advance(1);
        // Drops the is_ready event of the load, so only the show's own events are compared.
        log.names.clear();
        kind == game::AdsType::RewardedVideo ? sim.ShowRewardedVideo() : sim.ShowInterstitial();
        // A first short step opens the ad; the long step after it then runs past the end.
        sim.Advance(0.01f);
        sim.Advance(12);
        ASSERT_TRUE(sim.Showing()) << "the end waits for the close button";
        EXPECT_TRUE(sim.Showing()->rewardEarned);
        // 12 seconds run against a video of 10, and the remaining time stops at 0 and does not
        // become negative.
        EXPECT_EQ(sim.Showing()->secondsLeft, 0);
        // More waiting must neither close the ad nor grant a second reward.
        sim.Advance(5);
        sim.CloseShownAd();
        // The close works at once, with no further Advance().
        EXPECT_FALSE(sim.Showing());
        const bool rewarded = kind == game::AdsType::RewardedVideo;
        const Strings expected =
            rewarded ? Strings{"rv_opened", "rv_granted", "rv_closed"} : Strings{"is_opened", "is_closed"};
        EXPECT_EQ(log.names, expected);
    }
}

TEST(SimulatedAdMediationTest, ScriptedOutcomesPlayOutOverTime) {
    struct Case {
        SimulatedAdOutcome outcome;
        std::vector<std::string> events;
        // Watched runs the full 10 seconds set in the options, ClosedEarly stops at half of them.
        float closesAfter;  // seconds of video before the close; negative: never opens
    } cases[] = {
        {SimulatedAdOutcome::Watched, {"rv_opened", "rv_granted", "rv_closed"}, 10},
        {SimulatedAdOutcome::ClosedEarly, {"rv_opened", "rv_closed"}, 5},
        {SimulatedAdOutcome::FailedToShow, {"rv_show_failed"}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.outcome));
        SimulatedAdMediation sim(adstest::SimOptions(1, 10));
        EventLog log(sim.Events());
        // Scripted ahead of the show, which takes this outcome and not a default one.
        sim.ScriptOutcomes({c.outcome});
        sim.Init("00000000");
        EXPECT_FALSE(sim.IsRewardedVideoAvailable()) << "loading takes its time";
        sim.Advance(1);
        ASSERT_TRUE(sim.IsRewardedVideoAvailable());
        sim.ShowRewardedVideo();
        EXPECT_TRUE(log.names.empty()) << "nothing fires inside the show call";
        // The video counts as used from the show call on, even though it has not opened yet.
        EXPECT_FALSE(sim.IsRewardedVideoAvailable());
        // The smallest step is enough to deliver what the show call left pending, be it the
        // opening or the failure.
        sim.Advance(0.01f);
        if (c.closesAfter < 0) {
            EXPECT_EQ(log.names, c.events);
            EXPECT_FALSE(sim.Showing());
            continue;
        }
        ASSERT_TRUE(sim.Showing());
        EXPECT_EQ(sim.Showing()->kind, game::AdsType::RewardedVideo);
        // The step that opens the video does not count as playing time, so the full 10 seconds are
        // left.
        EXPECT_FLOAT_EQ(sim.Showing()->secondsLeft, 10);
        sim.Advance(c.closesAfter - 0.5f);
        ASSERT_TRUE(sim.Showing()) << "still playing half a second before the close";
        // For ClosedEarly 4.5 seconds have been played and 5.5 are left; for Watched 9.5 have been
        // played and 0.5 are left.
        EXPECT_NEAR(sim.Showing()->secondsLeft, 10 - (c.closesAfter - 0.5f), 1e-4);
        sim.Advance(0.5f);
        EXPECT_FALSE(sim.Showing());
        EXPECT_EQ(log.names, c.events);
        // One second is the load time, counted from the close; no call asks for this video.
        sim.Advance(1);
        EXPECT_TRUE(sim.IsRewardedVideoAvailable()) << "the next video loads by itself";
    }
}

TEST(SimulatedAdMediationTest, BannerAndLoadsFollowTheFill) {
    SimulatedAdMediation none(adstest::SimOptions(1, 15, 5, {SimulatedFill::Kind::Never}));
    EventLog log(none.Events());
    none.Init("00000000");
    none.LoadBanner(game::BannerPosition::Top);
    none.LoadInterstitial();
    // Five seconds are well past the load time of one, so a fill that was merely late would have
    // shown up.
    none.Advance(5);
    EXPECT_FALSE(none.IsRewardedVideoAvailable());
    EXPECT_FALSE(none.BannerVisible());
    // A rewarded video that finds no fill adds no entry here; it just stays unavailable.
    EXPECT_EQ(log.names, (Strings{"is_load_failed", "banner_failed"}));
    // Showing without a loaded ad is allowed and ends in a failure event, so a caller still learns
    // that the show is over.
    none.ShowInterstitial();
    none.Advance(0.1f);
    EXPECT_EQ(log.names, (Strings{"is_load_failed", "banner_failed", "is_show_failed"}));
}

// ---- The ad manager on the simulated network, through the engine's frames -------------------------

class SimulatedAdsTest : public adstest::AdsTest {
protected:
    // Loads take 1 second and a rewarded video lasts 4; the waiting times in the tests below build
    // on these numbers.
    SimulatedAdMediation sim{adstest::SimOptions(1, 4, 2)};
    void BuildOnSim(const std::string& key = kKey) {
        // As a system of the engine the network is moved on by the same frames as the manager.
        engine->AddSystem(&sim);
        ads = BuildOn(sim, key);
        // Replaces the real logging with entries in adLogs, so AdLogSequence() works here as it
        // does with the scripted mediation.
        ads->SetAdLogSink(
            {[this](game::AdsType type, const std::string& id, const std::string& source,
                    const std::string& name, const std::string& where, int level) {
                 adLogs.push_back({"log", type, id, source, name, where, level});
             },
             [this](game::AdsStatus status) { adLogs.push_back(adstest::AdLogCall::Update(status)); }});
        Frames(1);
    }
    // Derived members are destroyed before those of the base class, so `sim` would be gone before
    // the fixture's engine. The engine is therefore ended here by hand, after letting go of its
    // pointer to the network.
    ~SimulatedAdsTest() override {
        engine->RemoveSystem(&sim);
        engine.reset();  // the manager unsubscribes while the network still exists
    }
};

TEST_F(SimulatedAdsTest, RewardedVideoPlaysInUnscaledTimeAndRewardsAtTheEnd) {
    BuildOnSim();
    // One second of loading and a little more, to allow for frame steps.
    Seconds(1.1);
    ASSERT_TRUE(ads->IsRewardedVideoAvailable());
    int rewards = 0;
    adstest::ResultRecorder results;
    ads->ShowRewardedAds([&] { ++rewards; }, results.Callback(), "continue_button_clicked", 3, false);
    EXPECT_EQ(results.results, (Results{game::ShowAdsResult::Success}));
    ASSERT_EQ(adLogs.size(), 1u);
    EXPECT_EQ(adLogs[0].adId, "sim-rv-1") << "named through the network's instance map";
    EXPECT_EQ(adLogs[0].adName, "SimNetwork");

    engine::Time::SetTimeScale(0);  // the pause menu's frozen game time must not freeze the video
    // Halfway through the 4 seconds: the video is still on and nothing has been paid out.
    Seconds(2);
    ASSERT_TRUE(sim.Showing());
    EXPECT_TRUE(ads->IsShowingAds());
    EXPECT_EQ(rewards, 0);
    // Brings the total to 4.5 seconds, past the end of the video, all of it with the game time at
    // a standstill.
    Seconds(2.5);
    // The time scale is global and would otherwise stay at 0 for later tests.
    engine::Time::SetTimeScale(1);
    EXPECT_FALSE(sim.Showing());
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(AdLogSequence(), (Strings{"log RewardedVideo", "update Success"}));
    EXPECT_EQ(attribution.Names(), (Strings{"af_ad_opened_video", "af_ad_complete_video"}));
}

// The failure takes the place of the close for the caller. The callback must run once, neither
// left out nor repeated, and the manager must ask for a replacement.
TEST_F(SimulatedAdsTest, FailedInterstitialShowStillEndsInOneClose) {
    sim.ScriptOutcomes({SimulatedAdOutcome::FailedToShow});
    BuildOnSim();
    Seconds(1.1);
    ASSERT_TRUE(ads->IsInterstitialAdsAvailable()) << "the manager loads the first interstitial at start";
    int closed = 0;
    ads->ShowInterstitialAd([&] { ++closed; }, nullptr, "game_completed", 2);
    Seconds(0.5);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(AdLogSequence(), (Strings{"log Interstitial", "update Fail"}));
    // Long enough for the replacement to load, which takes 1 second.
    Seconds(1.1);
    EXPECT_TRUE(ads->IsInterstitialAdsAvailable()) << "a new one was asked for";
}

TEST_F(SimulatedAdsTest, FirstSceneRequestsTheTopBanner) {
    BuildOnSim();
    game::FadePanel::onFirstSceneShown().Invoke();
    // The banner needs the load time as well; it is not visible at the moment of the request.
    Seconds(1.1);
    EXPECT_TRUE(sim.BannerVisible());
    EXPECT_EQ(sim.BannerPlace(), game::BannerPosition::Top);
}

}  // namespace
