// What LogManager builds and when the server's switches keep it from being sent.
#include <functional>
#include <regex>

#include "logserver/LogClientFixture.h"

namespace logservertest {
namespace {

using game::LogManager;

// Checks the payloads LogManager builds and the switches that hold them back, by calling its
// static methods on an online session and reading what the fake connection recorded. The switch
// tests run from a table: a row pairs a key of the client config with the calls it governs, the
// events they send and the warning logged when it is off. Config reaches the client as a server
// event, so a test sends a message and the next log call meets the new switches at once. The other
// tests look at ids, letter case and names in single records.
struct GateCase {
    const char* configKey;  // member of "sc_client_config"
    const char* warning;
    std::vector<std::string> events;
    std::function<void()> log;
};

// Rows hold lambdas so that the same call can be made many times under different switches. Events
// are listed in the order they are sent, as they are compared with SentNames as a whole.
std::vector<GateCase> GateCases() {
    return {
        {"logLevel",
         "Server Config Turn Off Log Level",
         {"cs_level_log"},
         [] { LogManager::LogLevel(3, game::LevelDifficulty::Normal, 12, game::PassLevelStatus::Pass); }},
        {"logInapp",
         "Server Config Turn Off Log In-App",
         {"cs_inapp_log"},
         [] { LogManager::LogInApp("coins_1", "tx", "token", "USD", "0.99", "shop", 4); }},
        {"logResource",
         "Server Config Turn Off Log Resource",
         {"cs_resource_log"},
         [] { LogManager::LogResource("sink", "character", "2", "money", 500, 9, 700, 200, {}); }},
        {"logAd",
         "Server Config Turn Off Log Ads",
         {"cs_ad_log", "cs_update_ad_log"},
         [] {
             // Two calls under one switch: the ad and its later update are both held back by
             // logAd, which is why this row lists two events.
             LogManager::LogAds(game::AdsType::Interstitial, "ad-1", "network", "name", "end_level", 5);
             LogManager::UpdateLogAds(game::AdsStatus::Success);
         }},
        {"logTimeLoadGame",
         "Server Config Turn Off Log Time Load Game",
         {"cs_load_game_log"},
         [] { LogManager::LogTimeLoadGame(2500, 1); }},
        {"logSessionMode",
         "Server Config Turn Off Log Session Mode",
         {"cs_session_mode_log"},
         [] { LogManager::LogSessionMode("normal", 1000, 2000, 1, 3); }},
    };
}

// A full config as the starting point; a test turns members off in its own copy. updateAccount has
// no row in GateCases.
json AllOn() {
    return {{"logAd", true},        {"logLevel", true},        {"logInapp", true},
            {"logResource", true},  {"logTimeLoadGame", true}, {"logSessionMode", true},
            {"updateAccount", true}};
}

class LogManagerTest : public LogClientTest {};

TEST_F(LogManagerTest, BeforeAnyClientConfigEveryKindOfLogIsSent) {
    GoOnline();
    for (const GateCase& c : GateCases()) {
        SCOPED_TRACE(c.configKey);
        // Drops what going online and the previous row sent, so the comparison sees this row's
        // events alone.
        connection->emitted.clear();
        c.log();
        EXPECT_EQ(SentNames(), c.events);
        EXPECT_EQ(log.Count(c.warning), 0);
    }
}

TEST_F(LogManagerTest, EachServerSwitchStopsOnlyItsOwnKindOfLog) {
    GoOnline();
    const auto cases = GateCases();
    for (const GateCase& off : cases) {
        SCOPED_TRACE(off.configKey);
        json config = AllOn();
        config[off.configKey] = false;
        ServerSays("sc_client_config", config);
        for (const GateCase& c : cases) {
            connection->emitted.clear();
            // The log capture keeps lines for the whole test, so warnings are counted as a
            // difference around the call.
            const int warningsBefore = log.CountAt(engine::LogLevel::Warning, c.warning);
            c.log();
            // Compares addresses, which works because both loops go by reference over the same
            // vector; a copy in either would never match.
            const bool gated = &c == &off;
            EXPECT_EQ(SentNames(), gated ? std::vector<std::string>{} : c.events) << c.configKey;
            // One warning per refused call: logAd off gives 2, the other switches 1.
            EXPECT_EQ(log.CountAt(engine::LogLevel::Warning, c.warning) - warningsBefore,
                      gated ? static_cast<int>(c.events.size()) : 0)
                << c.configKey;
        }
        ServerSays("sc_client_config", AllOn());
        connection->emitted.clear();
        off.log();
        EXPECT_EQ(SentNames(), off.events) << "switched back on";
    }
}

TEST_F(LogManagerTest, ClientConfigSetsEverySwitchIncludingTheUnreadAccountFlag) {
    GoOnline();
    json config = AllOn();
    for (auto it = config.begin(); it != config.end(); ++it)
        *it = false;
    ServerSays("sc_client_config", config);
    // A reference, so the checks further down see what later messages change.
    const game::LogConfig& switches = game::LogConfig::Current();
    EXPECT_FALSE(switches.LogAds || switches.LogLevel || switches.LogInApp || switches.LogResource ||
                 switches.LogTimeLoadGame || switches.LogSessionMode || switches.UpdateAccount);
    // A switch the server leaves out is on; one of the wrong type makes the whole message ignored.
    ServerSays("sc_client_config", {{"logLevel", false}});
    // All switches were off before this message, so LogAds being on shows that an absent member
    // goes back to its default and does not keep its last value.
    EXPECT_TRUE(switches.LogAds);
    EXPECT_FALSE(switches.LogLevel);
    ServerSays("sc_client_config", {{"logLevel", true}, {"logAd", "no"}});
    // The message also held a valid logLevel of true; it must not be applied when another member
    // is refused.
    EXPECT_FALSE(switches.LogLevel);
    EXPECT_EQ(log.Count("\"sc_client_config\" from the log server ignored"), 1);
}

TEST_F(LogManagerTest, AdUpdatesReferToTheLatestAdAndToAllZerosBeforeAny) {
    GoOnline();
    LogManager::UpdateLogAds(game::AdsStatus::Open);
    ASSERT_EQ(Sent("cs_update_ad_log").size(), 1u);
    EXPECT_EQ(Sent("cs_update_ad_log")[0]["sessionId"], "00000000-0000-0000-0000-000000000000");
    EXPECT_EQ(Sent("cs_update_ad_log")[0]["status"], "Open");

    LogManager::LogAds(game::AdsType::RewardedVideo, "a", "s", "n", "revive", 2);
    LogManager::LogAds(game::AdsType::Interstitial, "b", "s", "n", "end_level", 2);
    LogManager::UpdateLogAds(game::AdsStatus::Fail);
    const auto ads = Sent("cs_ad_log");
    const auto updates = Sent("cs_update_ad_log");
    ASSERT_EQ(ads.size(), 2u);
    ASSERT_EQ(updates.size(), 2u);
    const std::regex shape("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
    for (const auto& ad : ads)
        EXPECT_TRUE(std::regex_match(ad["sessionId"].get<std::string>(), shape)) << ad["sessionId"];
    EXPECT_NE(ads[0]["sessionId"], ads[1]["sessionId"]);
    // updates[0] is the one sent before any ad, so index 1 belongs to the second ad, the latest
    // when the update was made.
    EXPECT_EQ(updates[1]["sessionId"], ads[1]["sessionId"]);
    EXPECT_EQ(updates[1]["status"], "Fail");
    EXPECT_EQ(ads[0]["type"], "RewardedVideo");
    EXPECT_EQ(ads[1]["type"], "Interstitial");
}

TEST_F(LogManagerTest, ResourceLogsLowerCaseTheirKindsButNotTheCurrency) {
    GoOnline();
    LogManager::LogResource("SINK", "Character", "Hero_2", "Money", 500, 9, 700, 200, {{"Where", "Shop"}});
    const auto sent = Sent("cs_resource_log");
    ASSERT_EQ(sent.size(), 1u);
    const json& m = sent[0];
    EXPECT_EQ(m["flowType"], "sink");
    EXPECT_EQ(m["itemType"], "character");
    EXPECT_EQ(m["itemId"], "hero_2");
    EXPECT_EQ(m["currency"], "Money");
    // The detail map is passed through with the case of both key and value kept.
    EXPECT_EQ(m["detail"], (json{{"Where", "Shop"}}));
    EXPECT_EQ(m["valueBefore"], 700);
    EXPECT_EQ(m["valueAfter"], 200);
}

TEST_F(LogManagerTest, LevelLogsNameDifficultyAndOutcomeInLowerCase) {
    GoOnline();
    using game::LevelDifficulty;
    using game::PassLevelStatus;
    // FailAfterPassed becomes one lower-case word with no separator.
    const std::tuple<LevelDifficulty, PassLevelStatus, const char*, const char*> cases[] = {
        {LevelDifficulty::Easy, PassLevelStatus::Fail, "easy", "fail"},
        {LevelDifficulty::Normal, PassLevelStatus::Pass, "normal", "pass"},
        {LevelDifficulty::Hard, PassLevelStatus::FailAfterPassed, "hard", "failafterpassed"},
        {LevelDifficulty::Normal, PassLevelStatus::Repass, "normal", "repass"},
    };
    for (const auto& [difficulty, status, difficultyName, statusName] : cases) {
        connection->emitted.clear();
        LogManager::LogLevel(7, difficulty, 31, status);
        const auto sent = Sent("cs_level_log");
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0]["difficulty"], difficultyName);
        EXPECT_EQ(sent[0]["status"], statusName);
        EXPECT_EQ(sent[0]["where"], "");
        EXPECT_EQ(sent[0]["duration"], 31);
    }
}

}  // namespace
}  // namespace logservertest
