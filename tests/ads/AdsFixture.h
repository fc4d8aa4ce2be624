// A running engine with the ad manager wired to a scripted mediation SDK whose events the test fires by
// hand, a recording attribution SDK and a recorder of the ad logs.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../engine/EngineFixture.h"
#include "adapters/SimulatedAdMediation.h"
#include "engine/core/Engine.h"
#include "engine/platform/Preferences.h"
#include "game/content/Settings.h"
#include "game/scenes/AdsSetup.h"
#include "game/services/ServicesHolder.h"
#include "game/services/ads/AdsManager.h"
#include "game/services/ads/MediationInfo.h"

namespace adstest {

using game::AdsStatus;
using game::AdsType;
using game::ShowAdsResult;
using Strings = std::vector<std::string>;
using Results = std::vector<game::ShowAdsResult>;

/// Knows only what the test tells it; records every call the manager makes.
class ScriptedMediation : public game::IAdMediation {
public:
    bool rewardedReady = true;
    bool interstitialReady = true;
    std::string mediationText;  ///< answer to both mediation queries
    bool platformThrows = false;

    std::vector<std::string> calls;          ///< in order: "init", "show_rewarded", "load_interstitial", ...
    std::vector<std::string> platformCalls;  ///< "class.method" of every platform query
    std::string initKey;
    std::map<std::string, std::string> offerwallParams;
    std::vector<bool> pauses;

    int Count(const std::string& call) const {
        int n = 0;
        for (const auto& c : calls)
            n += c == call;
        return n;
    }

    game::AdMediationEvents& Events() override { return events; }
    void ValidateIntegration() override { calls.push_back("validate"); }
    void Init(const std::string& appKey) override {
        calls.push_back("init");
        initKey = appKey;
    }
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
    bool IsRewardedVideoAvailable() override { return rewardedReady; }
    void ShowRewardedVideo() override { calls.push_back("show_rewarded"); }
    bool IsInterstitialReady() override { return interstitialReady; }
    void LoadInterstitial() override { calls.push_back("load_interstitial"); }
    void ShowInterstitial() override { calls.push_back("show_interstitial"); }
    void LoadBanner(game::BannerPosition position) override {
        calls.push_back(position == game::BannerPosition::Top ? "banner_top" : "banner_bottom");
    }
    void SetOfferwallCustomParams(const std::map<std::string, std::string>& params) override {
        offerwallParams = params;
    }
    void SetClientSideCallbacks(bool enabled) override {
        calls.push_back(enabled ? "client_cb_on" : "client_cb_off");
    }
    void ShowOfferwall() override { calls.push_back("show_offerwall"); }
    std::string CallPlatformStatic(std::string_view className, std::string_view method) override {
        platformCalls.push_back(std::string(className) + "." + std::string(method));
        if (platformThrows) throw std::runtime_error("platform class missing");
        return mediationText;
    }

    game::AdMediationEvents events;
};

struct TrackedEvent {
    std::string name;
    std::map<std::string, std::string> values;
};

class RecordingAttribution : public game::IAttribution {
public:
    std::vector<TrackedEvent> events;
    void TrackEvent(const std::string& name, const std::map<std::string, std::string>& values) override {
        events.push_back({name, values});
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : events)
            names.push_back(e.name);
        return names;
    }
};

/// One ad-log call: "log" with its fields, or "update" with its status.
struct AdLogCall {
    std::string kind;
    AdsType type = AdsType::RewardedVideo;
    std::string adId, adSource, adName, adWhere;
    int level = 0;
    AdsStatus status = AdsStatus::Open;
    static AdLogCall Update(AdsStatus s) {
        AdLogCall c;
        c.kind = "update";
        c.status = s;
        return c;
    }
};

/// Options of the simulated network with the given times (seconds) and fill.
inline game::SimulatedAdMediation::Options SimOptions(float loadSeconds, float rewardedSeconds = 15,
                                                      float interstitialSeconds = 5,
                                                      game::SimulatedFill fill = {}) {
    game::SimulatedAdMediation::Options o;
    o.fill = fill;
    o.loadSeconds = loadSeconds;
    o.rewardedSeconds = rewardedSeconds;
    o.interstitialSeconds = interstitialSeconds;
    return o;
}

class AdsTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr const char* kKey = "1a2b3c4d";

    std::unique_ptr<engine::Engine> engine;
    ScriptedMediation mediation;
    RecordingAttribution attribution;
    std::vector<AdLogCall> adLogs;
    game::AdsManager* ads = nullptr;

    // A new engine's preferences are in memory, with no file: nothing is stored.
    AdsTest() { engine = std::make_unique<engine::Engine>(); }
    ~AdsTest() override { engine.reset(); }

    /// Builds the manager as the start-up scene does, on a services bundle of `sdk` and the recording
    /// attribution, but does not run a frame.
    game::AdsManager* BuildOn(game::IAdMediation& sdk, const std::string& key = kKey) {
        game::ServicesHolder::AddToScene({.ads = &sdk, .attribution = &attribution});
        game::Settings settings;
        settings.adAppKeyAndroid = key;
        settings.adAppKeyIOS = key;
        return game::BuildAdsManager(settings);
    }
    /// Builds the manager on the scripted SDK with a recorder of the ad logs and runs its first frame.
    void Build(const std::string& key = kKey, const std::function<void(game::AdsManager&)>& configure = {}) {
        ads = BuildOn(mediation, key);
        ads->SetAdLogSink({[this](AdsType type, const std::string& id, const std::string& source,
                                  const std::string& name, const std::string& where, int level) {
                               adLogs.push_back({"log", type, id, source, name, where, level});
                           },
                           [this](AdsStatus status) { adLogs.push_back(AdLogCall::Update(status)); }});
        if (configure) configure(*ads);
        Frames(1);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine->Step(kFrame);
    }
    void Seconds(double s) { Frames(static_cast<int>(s / kFrame + 0.5)); }
    static void StoreRemovalFlag(int value) {
        engine::Preferences::Shared().SetInt(game::AdsManager::KeyRemovedInterstitialAds, value);
    }

    /// The ad-log calls as short texts, e.g. "log RewardedVideo", "update Success".
    std::vector<std::string> AdLogSequence() const {
        std::vector<std::string> out;
        for (const auto& c : adLogs)
            out.push_back(c.kind + " " +
                          std::string(c.kind == "log" ? game::ToString(c.type) : game::ToString(c.status)));
        return out;
    }
};

/// Remembers each result it is given.
struct ResultRecorder {
    std::vector<ShowAdsResult> results;
    game::AdsManager::ResultCallback Callback() {
        return [this](ShowAdsResult r) { results.push_back(r); };
    }
};

}  // namespace adstest
