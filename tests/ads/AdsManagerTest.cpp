/*
 * Plays the ad SDK by hand against an ads manager and checks three things: the result a caller
 * gets, the calls the SDK receives and the log entries left behind. A test builds the manager,
 * sets which ads are ready on the scripted mediation, makes a request, then invokes members of
 * mediation.events to open, reward, fail or close the ad. Nothing closes an ad by itself, so a
 * test that goes on to another request has to end the current show first. Loops share one manager
 * between their cases and reset the recorded calls and logs they compare.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "AdsFixture.h"
#include "game/services/logserver/AccountManager.h"
#include "game/services/logserver/LogManager.h"
#include "game/ui/framework/FadePanel.h"

using namespace adstest;
using game::AdsManager;

namespace {

// A mediation text whose first available instances name the network serving each kind.
constexpr const char* kServing =
    "0~~~Idle~~~0~~~{\"placementId\":\"idle-1\"}$$$"
    "1~~~Aurora~~~1~~~{\"placementId\":\"aurora-77\"}";

// Adds nothing to the fixture; it only gives these tests a suite name of their own.
class AdsManagerTest : public AdsTest {};

// ---- Results of a request ---------------------------------------------------------------------------

struct RewardedCase {
    const char* name;
    // The first two set what the mediation reports as ready; the third is passed as the last
    // argument of the request and allows an interstitial in place of the video.
    bool rewardedReady, interstitialReady, showRewardInstead;
    int storedFlag;  // -1: no flag stored
    ShowAdsResult expected;
    const char* sdkShow;  // the show the SDK is asked for, or "" for none
};

// Each row expects exactly one result, present as soon as the call returns and before any SDK
// event. The last two rows tell the refusals apart: with nothing ready the answer is
// AdsNotAvailable, but with an interstitial ready and the flag at 1 it is RemovedInterstitial.
TEST_F(AdsManagerTest, RewardedRequestAnswersOnceByWhatIsReady) {
    const RewardedCase cases[] = {
        {"video ready", true, true, false, -1, ShowAdsResult::Success, "show_rewarded"},
        {"no video, no fallback", false, true, false, -1, ShowAdsResult::AdsNotAvailable, ""},
        {"no video, interstitial instead", false, true, true, -1, ShowAdsResult::Success,
         "show_interstitial"},
        {"no video, nothing to fall back on", false, false, true, -1, ShowAdsResult::AdsNotAvailable, ""},
        {"no video, interstitials removed", false, true, true, 1, ShowAdsResult::RemovedInterstitial, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared before the row's own flag is stored, so that a row with -1 really runs without
        // one.
        engine::Preferences::Shared().DeleteAll();
        if (c.storedFlag >= 0) StoreRemovalFlag(c.storedFlag);
        // Only the first row builds, and it stores no flag. The 1 of the last row therefore
        // reaches a manager that is already running, which must respect it without a restart.
        if (!ads) Build();
        mediation.rewardedReady = c.rewardedReady;
        mediation.interstitialReady = c.interstitialReady;
        mediation.calls.clear();
        ResultRecorder results;

        ads->ShowRewardedAds([] {}, results.Callback(), "game_add_gun", 3, c.showRewardInstead);

        // Comparing the whole list catches a missing answer as well as a second one.
        EXPECT_EQ(results.results, (Results{c.expected}));
        // Both kinds of show are summed, so a request that opened a video and an interstitial
        // together would give 2 and fail.
        EXPECT_EQ(mediation.Count("show_rewarded") + mediation.Count("show_interstitial"),
                  *c.sdkShow ? 1 : 0);
        if (*c.sdkShow) {
            EXPECT_EQ(mediation.Count(c.sdkShow), 1);
        }
        // Close whatever opened so that the next case starts with no ad on screen.
        if (std::string(c.sdkShow) == "show_rewarded") {
            // Without this pair the next row would count as a request made while an ad is open,
            // which gets no result at all.
            mediation.events.rewardedOpened.Invoke();
            mediation.events.rewardedClosed.Invoke();
        } else if (*c.sdkShow) {
            // The fallback show needs the interstitial events; the rewarded ones would not end it.
            mediation.events.interstitialOpened.Invoke();
            mediation.events.interstitialClosed.Invoke();
        }
    }
}

// Only the exact value 1 removes interstitials. An absent flag, 0 and also 2 leave them on, so the
// stored number must not be read as a plain true or false.
TEST_F(AdsManagerTest, InterstitialRemovalOnlyByAStoredOne) {
    struct Case {
        int storedFlag;  // -1: absent
        ShowAdsResult expected;
    } cases[] = {{-1, ShowAdsResult::Success},
                 {0, ShowAdsResult::Success},
                 {2, ShowAdsResult::Success},
                 {1, ShowAdsResult::RemovedInterstitial}};
    // Built once, before any flag is stored, so each case changes the preferences under a running
    // manager.
    Build();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.storedFlag);
        engine::Preferences::Shared().DeleteAll();
        if (c.storedFlag >= 0) StoreRemovalFlag(c.storedFlag);
        mediation.calls.clear();
        ResultRecorder results;
        ads->ShowInterstitialAd([] {}, results.Callback(), "game_completed", 4);
        EXPECT_EQ(results.results, (Results{c.expected}));
        EXPECT_EQ(mediation.Count("show_interstitial"), c.expected == ShowAdsResult::Success ? 1 : 0);
        // A refused request opened nothing, so there is only something to close after Success.
        if (c.expected == ShowAdsResult::Success) {
            mediation.events.interstitialOpened.Invoke();
            mediation.events.interstitialClosed.Invoke();
        }
    }
}

// A refusal does not run the close callback: a caller that continues its flow from there must also
// handle the AdsNotAvailable result, or it would wait for ever.
TEST_F(AdsManagerTest, NoInterstitialReadyAnswersAtOnceAndAsksForALoad) {
    Build();
    mediation.interstitialReady = false;
    // Start-up has already asked for an interstitial; clearing the list leaves only what the
    // request itself causes.
    mediation.calls.clear();
    ResultRecorder results;
    bool closed = false;
    ads->ShowInterstitialAd([&] { closed = true; }, results.Callback(), "game_fail", 2);
    EXPECT_EQ(results.results, (Results{ShowAdsResult::AdsNotAvailable}));
    // The full list shows both halves of the rule: a load is asked for, and no show is tried.
    EXPECT_EQ(mediation.calls, (Strings{"load_interstitial"}));
    EXPECT_FALSE(closed);
    // An ad that was never shown leaves no entry, so the log counts accepted shows and not
    // requests.
    EXPECT_TRUE(adLogs.empty());
}

// Callers may leave out either callback. The test passes by reaching its end, since calling an
// empty std::function would throw std::bad_function_call.
TEST_F(AdsManagerTest, AbsentCallbacksAreAllowedOnEveryPath) {
    Build();
    // Goes through the four combinations of ready ads, so the video, the fallback and the refusals
    // each run with empty callbacks.
    for (bool rewarded : {true, false})
        for (bool interstitial : {true, false}) {
            mediation.rewardedReady = rewarded;
            mediation.interstitialReady = interstitial;
            ads->ShowRewardedAds(nullptr, nullptr, "", 0, true);
            ads->ShowRewardedAds(nullptr, nullptr, "", 0, false);
            ads->ShowInterstitialAd();
            // The events are fired in every round whether or not a matching ad was requested, so
            // handlers also have to cope with reports that belong to no show.
            mediation.events.rewardedGranted.Invoke();
            mediation.events.rewardedClosed.Invoke();
            mediation.events.interstitialShowFailed.Invoke({1, "x"});
            mediation.events.interstitialClosed.Invoke();
        }
    // The flag is set after the loop because it would have closed off the interstitial paths
    // above.
    StoreRemovalFlag(1);
    ads->ShowInterstitialAd();
    // Availability has not been reported here, so this takes the refusal path, again with nobody
    // to tell.
    ads->ShowOfferWall();
    SUCCEED();
}

// ---- A rewarded video from request to close ---------------------------------------------------------

TEST_F(AdsManagerTest, WatchedVideoGivesSuccessFirstThenTheRewardAtTheClose) {
    Build();
    mediation.mediationText = kServing;
    // Both callbacks write to one list, which makes their relative order visible and not just
    // their counts.
    std::vector<std::string> order;
    ads->ShowRewardedAds(
        [&] { order.push_back("reward"); },
        [&](ShowAdsResult r) { order.push_back(r == ShowAdsResult::Success ? "success" : "other"); },
        "unlock_character", 7, false);
    EXPECT_EQ(order, (Strings{"success"})) << "Success comes before the video is watched";
    // The entry is written at the request, before the SDK reports the ad as open. The assertion
    // also protects the access to adLogs[0] that follows.
    ASSERT_EQ(AdLogSequence(), (Strings{"log RewardedVideo"}));
    const AdLogCall& log = adLogs[0];
    // Taken from the Aurora row of kServing, not from the Idle row that stands before it.
    EXPECT_EQ(log.adId, "aurora-77");
    EXPECT_EQ(log.adName, "Aurora");
    EXPECT_EQ(log.adSource, "{\"placementId\":\"aurora-77\"}")
        << "a rewarded log names the instance's detail";
    EXPECT_EQ(log.adWhere, "unlock_character");
    EXPECT_EQ(log.level, 7);

    mediation.events.rewardedOpened.Invoke();
    EXPECT_TRUE(ads->IsShowingAds());
    // The grant is only remembered at this point; the close that follows pays it out.
    mediation.events.rewardedGranted.Invoke();
    EXPECT_EQ(order, (Strings{"success"})) << "no reward before the close";
    mediation.events.rewardedClosed.Invoke();

    EXPECT_EQ(order, (Strings{"success", "reward"}));
    EXPECT_FALSE(ads->IsShowingAds());
    EXPECT_EQ(AdLogSequence(), (Strings{"log RewardedVideo", "update Success"}));
    // The second event depends on the grant: a video closed without one records only
    // af_ad_opened_video.
    EXPECT_EQ(attribution.Names(), (Strings{"af_ad_opened_video", "af_ad_complete_video"}));
    EXPECT_EQ(attribution.events[0].values, (std::map<std::string, std::string>{{"af_type", "VIDEO"}}));
}

// Whether a reward was earned is settled at the close. A grant that arrives afterwards neither
// pays out nor turns the logged Fail into Success.
TEST_F(AdsManagerTest, VideoClosedWithoutRewardLogsFailAndGrantsNothing) {
    struct Case {
        const char* name;
        bool grantAfterClose;
    } cases[] = {{"closed early", false}, {"reward event after the close", true}};
    Build();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The manager lives on from the previous case, so its recorded entries have to be dropped
        // for the exact comparisons below.
        adLogs.clear();
        attribution.events.clear();
        int rewards = 0;
        ads->ShowRewardedAds([&] { ++rewards; }, nullptr, "dailygift_x2claim", 1, false);
        mediation.events.rewardedOpened.Invoke();
        mediation.events.rewardedClosed.Invoke();
        // At this moment no ad is open, so the grant has no show to belong to.
        if (c.grantAfterClose) mediation.events.rewardedGranted.Invoke();
        EXPECT_EQ(rewards, 0);
        EXPECT_EQ(AdLogSequence(), (Strings{"log RewardedVideo", "update Fail"}));
        EXPECT_EQ(attribution.Names(), (Strings{"af_ad_opened_video"}));
    }
}

// While an ad is open a new request is neither answered, shown nor logged, yet its reward callback
// takes the place of the first one. A caller must not wait for a result from such a request.
TEST_F(AdsManagerTest, RequestWhileAnAdIsOpenOnlyReplacesTheCallback) {
    Build();
    std::vector<std::string> rewards;
    ResultRecorder results;
    // Both requests report to the same recorder, so a stray answer to the second would show up as
    // another entry.
    ads->ShowRewardedAds([&] { rewards.push_back("first"); }, results.Callback(), "a", 1, false);
    mediation.events.rewardedOpened.Invoke();
    ads->ShowRewardedAds([&] { rewards.push_back("second"); }, results.Callback(), "b", 1, false);

    EXPECT_EQ(results.results, (Results{ShowAdsResult::Success})) << "no result for the second request";
    EXPECT_EQ(mediation.Count("show_rewarded"), 1) << "no second show while one is open";
    EXPECT_EQ(AdLogSequence(), (Strings{"log RewardedVideo"}));

    // One grant and one close pay a single reward, and it goes to the second caller although the
    // first one started the video.
    mediation.events.rewardedGranted.Invoke();
    mediation.events.rewardedClosed.Invoke();
    EXPECT_EQ(rewards, (Strings{"second"})) << "the slot holds only the newest callback";
}

// The guard against a second show has to be taken in the request itself. If it waited for the
// opened event, two quick taps would both reach the SDK, since no event is fired between these
// calls.
TEST_F(AdsManagerTest, DoubleRequestBeforeTheSdkOpensShowsOneAd) {
    Build();
    ResultRecorder results;
    ads->ShowInterstitialAd(nullptr, results.Callback(), "game_completed", 1);
    ads->ShowInterstitialAd(nullptr, results.Callback(), "game_completed", 1);
    EXPECT_EQ(mediation.Count("show_interstitial"), 1);
    EXPECT_EQ(results.results, (Results{ShowAdsResult::Success}));
    EXPECT_EQ(AdLogSequence(), (Strings{"log Interstitial"}));
}

// With the fallback, the close of the interstitial is what earns the reward: no grant event is
// fired here, and the log still ends in Success.
TEST_F(AdsManagerTest, RewardInsteadRunsTheRewardWhenTheInterstitialCloses) {
    Build();
    mediation.rewardedReady = false;
    // Has to exist before the request, because the message is written during the call.
    enginetest::LogCapture log(engine::LogLevel::Info);
    int rewards = 0;
    ads->ShowRewardedAds([&] { ++rewards; }, nullptr, "try_character", 5, true);
    EXPECT_EQ(log.Count("[VELMORA] Reward not available, show Interstitial instead"), 1);
    mediation.events.interstitialOpened.Invoke();
    // Opening alone pays nothing, just as with a real video.
    EXPECT_EQ(rewards, 0);
    mediation.events.interstitialClosed.Invoke();
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(AdLogSequence(), (Strings{"log Interstitial", "update Success"}));
}

// ---- Interstitials ---------------------------------------------------------------------------------

TEST_F(AdsManagerTest, InterstitialCloseRunsTheCallbackLogsAndLoadsTheNext) {
    Build();
    mediation.mediationText = kServing;
    int closed = 0;
    // No result callback is given, yet the request is shown and logged as usual.
    ads->ShowInterstitialAd([&] { ++closed; }, nullptr, "game_completed", 9);
    ASSERT_EQ(AdLogSequence(), (Strings{"log Interstitial"}));
    EXPECT_EQ(adLogs[0].adId, "aurora-77");
    EXPECT_EQ(adLogs[0].adSource, "Aurora") << "an interstitial log names the network as its source";
    EXPECT_EQ(adLogs[0].adName, "Aurora");
    EXPECT_EQ(adLogs[0].level, 9);

    mediation.events.interstitialOpened.Invoke();
    EXPECT_EQ(closed, 0);
    // Drops the show call, so that the list checked after the close holds only what the close
    // caused.
    mediation.calls.clear();
    mediation.events.interstitialClosed.Invoke();

    EXPECT_EQ(closed, 1);
    // The next interstitial is asked for at the close, so it can be ready by the time the caller
    // wants another.
    EXPECT_EQ(mediation.calls, (Strings{"load_interstitial"}));
    EXPECT_EQ(AdLogSequence(), (Strings{"log Interstitial", "update Success"}));
    EXPECT_EQ(attribution.Names(), (Strings{"af_ad_opened_fullscreen", "af_ad_complete_fullscreen"}));
    EXPECT_EQ(attribution.events[1].values.at("af_type"), "FULLSCREEN");
}

// Success means that the show was asked for, not that the ad appeared. If the SDK then reports a
// failure, the close callback runs in place of a real close, so the caller's flow does not hang,
// and the log entry ends in Fail.
TEST_F(AdsManagerTest, ShowFailureAfterSuccessStillLetsTheCallerGoOn) {
    Build();
    int closed = 0;
    ResultRecorder results;
    ads->ShowInterstitialAd([&] { ++closed; }, results.Callback(), "game_completed", 1);
    EXPECT_EQ(results.results, (Results{ShowAdsResult::Success}));
    mediation.events.interstitialShowFailed.Invoke({520, "Show failed"});
    EXPECT_EQ(closed, 1) << "the level-end flow waits for the close";
    EXPECT_EQ(AdLogSequence(), (Strings{"log Interstitial", "update Fail"}));
    // A stray failure report later (not for a show of ours) closes nothing again.
    mediation.events.interstitialShowFailed.Invoke({520, "Show failed"});
    EXPECT_EQ(closed, 1);
    // And the guard is free again for the next request.
    ads->ShowInterstitialAd(nullptr, results.Callback(), "game_completed", 1);
    // The second result proves that the failure released the guard: a request made with the guard
    // still held would have added nothing.
    EXPECT_EQ(results.results.size(), 2u);
}

// The description of the ad is optional for logging. With an empty text, or a platform call that
// throws, the show goes on and its three descriptive fields fall back to "unknown".
TEST_F(AdsManagerTest, MissingMediationTextStillLogsTheAdAsUnknown) {
    for (bool throws : {false, true}) {
        SCOPED_TRACE(throws ? "platform call fails" : "no text");
        if (!ads) Build();
        adLogs.clear();
        mediation.mediationText = "";
        mediation.platformThrows = throws;
        ads->ShowRewardedAds(nullptr, nullptr, "w", 2, false);
        // Stops here if nothing was logged, as the lines below read the first entry.
        ASSERT_EQ(adLogs.size(), 1u);
        EXPECT_EQ(adLogs[0].adId, "unknown");
        EXPECT_EQ(adLogs[0].adSource, "unknown");
        EXPECT_EQ(adLogs[0].adName, "unknown");
        // Ends the show, so that the second round is not taken for a request during an open ad.
        mediation.events.rewardedOpened.Invoke();
        mediation.events.rewardedClosed.Invoke();
    }
}

// ---- Start-up and the removal flag -------------------------------------------------------------------

TEST_F(AdsManagerTest, StartInitialisesTheSdkAndTheOfferwallParameters) {
    engine::Preferences::Shared().SetInt(game::AccountManager::kCodeKey, 4242);  // assigned in an earlier run
    // The setter has to take effect before the offerwall parameters are put together, because the
    // 77 is expected among them.
    Build(kKey, [](AdsManager& m) { m.gameId = "77"; });
    EXPECT_EQ(mediation.initKey, kKey);
    // The exact list fixes the start-up order: validation comes before init, and the first
    // interstitial is loaded only after init.
    EXPECT_EQ(mediation.calls, (Strings{"validate", "init", "load_interstitial", "client_cb_off"}));
    EXPECT_EQ(mediation.offerwallParams,
              (std::map<std::string, std::string>{{"code", "4242"}, {"gameId", "77"}}));
    EXPECT_TRUE(mediation.events.interstitialClosed.HasHandlers());
}

TEST_F(AdsManagerTest, AcceptedShowsStartAnAdSessionOnTheLogServer) {
    // Goes past Build(), whose recorder would replace the logging that this test needs to see at
    // work.
    ads = BuildOn(mediation);  // the real ad logs, no recorder
    Frames(1);
    mediation.rewardedReady = false;
    mediation.interstitialReady = false;
    // The fallback is allowed, but no interstitial is ready either, so the request is refused and
    // must not start a session.
    ads->ShowRewardedAds(nullptr, nullptr, "", 0, true);
    EXPECT_EQ(game::LogManager::CurrentAdSession(), game::LogManager::kNoAdSession) << "nothing was shown";
    mediation.rewardedReady = true;
    ads->ShowRewardedAds(nullptr, nullptr, "game_heal", 1, false);
    // Kept as a string of its own, so the first id can still be compared after later shows have
    // changed the current one.
    std::string first(game::LogManager::CurrentAdSession());
    EXPECT_NE(first, game::LogManager::kNoAdSession);
    // The video has to be over before the interstitial requests, or they would be ignored for that
    // reason and not for lack of an ad.
    mediation.events.rewardedOpened.Invoke();
    mediation.events.rewardedClosed.Invoke();
    ads->ShowInterstitialAd(nullptr, nullptr, "game_completed", 1);
    EXPECT_EQ(game::LogManager::CurrentAdSession(), first) << "no interstitial was ready";
    mediation.interstitialReady = true;
    ads->ShowInterstitialAd(nullptr, nullptr, "game_completed", 1);
    // Each accepted show gets a new id; closing an ad or refusing a request leaves the last id in
    // place.
    EXPECT_NE(game::LogManager::CurrentAdSession(), first);
}

TEST_F(AdsManagerTest, StoredRemovalFlagKeepsInterstitialsUnloadedAndUnheard) {
    // Stored before the build, so that start-up itself sees the flag.
    StoreRemovalFlag(1);
    Build();
    EXPECT_EQ(mediation.Count("load_interstitial"), 0);
    // With the flag set, the manager does not even subscribe to the interstitial events, while the
    // rewarded ones stay connected. Clearing the flag later must therefore add the subscription
    // that start-up left out.
    EXPECT_FALSE(mediation.events.interstitialClosed.HasHandlers());
    EXPECT_TRUE(mediation.events.rewardedClosed.HasHandlers());

    // Switched back on in the same process, a shown interstitial must still report its close.
    ads->SetRemoveInterstitialAds(0);
    int closed = 0;
    ads->ShowInterstitialAd([&] { ++closed; });
    mediation.events.interstitialOpened.Invoke();
    mediation.events.interstitialClosed.Invoke();
    EXPECT_EQ(closed, 1);
}

TEST_F(AdsManagerTest, RemovalFlagSurvivesARestart) {
    // The process id in the name keeps test processes that run side by side out of each other's
    // files.
    auto dir = std::filesystem::temp_directory_path() / ("ads-prefs-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // Opened before the build, so that the manager's flag goes to this file and not only to
    // memory.
    engine::Preferences::Shared().Open(dir / "preferences.json");
    Build();
    ads->SetRemoveInterstitialAds(1);
    // No focus loss happens before the "crash": the stored file must already hold the flag.
    engine::Preferences reopened(dir / "preferences.json");
    // The second object reads the file as a new process would. The default of -1 tells a flag that
    // was not saved from one saved as 0.
    EXPECT_EQ(reopened.GetInt(AdsManager::KeyRemovedInterstitialAds, -1), 1);
    ResultRecorder results;
    ads->ShowInterstitialAd(nullptr, results.Callback());
    EXPECT_EQ(results.results, (Results{ShowAdsResult::RemovedInterstitial}));
    // The shared preferences are replaced before the directory goes, so later tests do not carry
    // on with this file or its flag.
    engine::Preferences::Shared() = engine::Preferences();
    std::filesystem::remove_all(dir);
}

TEST_F(AdsManagerTest, ApplicationPauseReachesTheSdk) {
    Build();
    engine->SetPaused(true);
    engine->SetPaused(false);
    // Both changes are passed on, once each and in order; a lost resume would leave the SDK
    // paused.
    EXPECT_EQ(mediation.pauses, (std::vector<bool>{true, false}));
}

// ---- App keys --------------------------------------------------------------------------------------

TEST_F(AdsManagerTest, BadAppKeyKeepsAdsOffWithAClearErrorAndNeverLogsTheKey) {
    // Each wrong key misses the accepted form of eight hexadecimal digits in its own way: seven or
    // nine characters, a g among the digits, or a leading blank that brings seven digits up to the
    // right length.
    const char* badKeys[] = {"", "1a2b3c4", "1a2b3c4d5", "1a2b3g4d", " 1a2b3c4", "secret-api-key-value"};
    for (const char* key : badKeys) {
        SCOPED_TRACE(key);
        // The order matters: the engine goes first so that its manager unsubscribes from the old
        // mediation, which is then replaced. The pointer is cleared because the manager it named
        // went with the engine, and a new engine must exist before Build.
        engine.reset();
        mediation = ScriptedMediation();
        ads = nullptr;
        engine = std::make_unique<engine::Engine>();
        // Starts before the build, as the error is written while the manager starts.
        enginetest::LogCapture log(engine::LogLevel::Info);
        Build(key);

        EXPECT_EQ(mediation.Count("init"), 0);
        EXPECT_FALSE(ads->AdsEnabled());
        ASSERT_GE(log.Count("[VELMORA]"), 1);
        EXPECT_EQ(log.Count("ads are off"), 1);
        // An empty text is found at position 0 of any line, so the search below could never return
        // npos for it.
        if (*key) {
            for (const auto& line : log.Lines())
                EXPECT_EQ(line.find(key), std::string::npos) << line;
        }

        ResultRecorder results;
        ads->ShowRewardedAds([] {}, results.Callback(), "", 0, true);
        ads->ShowInterstitialAd([] {}, results.Callback());
        // One refusal for each call: the callers still get their answer, though no SDK stands
        // behind it.
        EXPECT_EQ(results.results, (Results{ShowAdsResult::AdsNotAvailable, ShowAdsResult::AdsNotAvailable}));
        // The banner hook is fired too, because it is a second way to reach the SDK that no
        // request goes through.
        game::FadePanel::onFirstSceneShown().Invoke();
        EXPECT_TRUE(mediation.calls.empty()) << "an SDK without its key is never called";
    }
}

TEST_F(AdsManagerTest, ValidKeyIsPassedOnButLoggedMasked) {
    enginetest::LogCapture log(engine::LogLevel::Info);
    Build("1A2b3C4d");
    EXPECT_EQ(mediation.initKey, "1A2b3C4d");
    // The mask keeps the first two characters and puts a star for each of the other six, enough to
    // tell keys apart in a log.
    EXPECT_EQ(log.Count("1A******"), 1);
    for (const auto& line : log.Lines())
        EXPECT_EQ(line.find("1A2b3C4d"), std::string::npos) << line;
}

// ---- Banner and offerwall --------------------------------------------------------------------------

TEST_F(AdsManagerTest, FirstSceneShownRequestsTheTopBannerOnce) {
    Build();
    mediation.calls.clear();
    game::FadePanel::onFirstSceneShown().Invoke();
    // The scene event may fire again later in the run; the second one must not stack another
    // banner request.
    game::FadePanel::onFirstSceneShown().Invoke();
    EXPECT_EQ(mediation.calls, (Strings{"banner_top"}));
}

TEST_F(AdsManagerTest, BannerLoadFailureRetriesAfterFiveSecondsEachTime) {
    Build();
    game::FadePanel::onFirstSceneShown().Invoke();
    for (int failure = 1; failure <= 2; ++failure) {
        SCOPED_TRACE(failure);
        mediation.events.bannerLoadFailed.Invoke({606, "No fill"});
        Seconds(4.8);
        EXPECT_EQ(mediation.Count("banner_top"), failure);
        Seconds(0.4);
        EXPECT_EQ(mediation.Count("banner_top"), failure + 1);
    }
}

TEST_F(AdsManagerTest, OfferwallFollowsTheReportedAvailability) {
    Build();
    ResultRecorder results;
    // No availability has been reported yet, and that counts as not available.
    ads->ShowOfferWall(results.Callback());
    EXPECT_EQ(results.results, (Results{ShowAdsResult::OfferWallNotAvailable}));
    mediation.events.offerwallAvailability.Invoke(true);
    ads->ShowOfferWall(results.Callback());
    // The callback hears only about a refusal. When the offerwall opens, the list stays at the one
    // earlier entry.
    EXPECT_EQ(results.results.size(), 1u);
    EXPECT_EQ(mediation.Count("show_offerwall"), 1);
}

// Covers both ways a manager can end, by the destruction of its object and by the end of the
// engine. The scene event and the mediation both outlive it, so a handler left behind would call
// into a dead manager.
TEST_F(AdsManagerTest, DestroyedManagerStopsListening) {
    Build();
    engine::GameObject::Destroy(&ads->gameObject());
    Frames(1);
    game::FadePanel::onFirstSceneShown().Invoke();  // the banner hook of a gone manager does nothing
    EXPECT_EQ(mediation.Count("banner_top"), 0);
    // A second manager is needed, as `ads` still points to the destroyed one.
    Build();
    engine.reset();
    EXPECT_FALSE(mediation.events.rewardedClosed.HasHandlers());
    EXPECT_FALSE(mediation.events.interstitialClosed.HasHandlers());
    EXPECT_FALSE(mediation.events.bannerLoadFailed.HasHandlers());
}

}  // namespace
