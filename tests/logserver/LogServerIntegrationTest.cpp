// The game's log client, wired as the start-up scene wires it, against the real development log server
// (node + socket.io) on a loopback port. Every wait is bounded; the loop steps the engine as the game's
// frame loop would, so every callback runs on this (the main) thread.
#include <chrono>
#include <csignal>
#include <thread>

#include "adapters/SimulatedAdvertisingId.h"
#include "adapters/SimulatedPushService.h"
#include "adapters/SimulatedServiceDependencies.h"
#include "engine/core/SceneManager.h"
#include "game/content/Settings.h"
#include "game/services/analytics/ServicesInitializer.h"
#include "game/services/logserver/NetStarter.h"
#include "logserver/LogClientFixture.h"
#include "net/LogServerProcess.h"

namespace logservertest {
namespace {

using engine::net::testing::LogServerProcess;
using game::LogManager;
using game::NetManager;
using std::chrono::milliseconds;

// Runs the log client against a real server process and compares both ends: the records the server
// kept and the lines the client logged. A test starts the server, builds the start-up scene with
// StartGame and then pumps engine frames until a condition holds, because messages are handled
// while the engine steps. Log calls are refused until the session is online, so tests that need
// one begin with GoOnlineAgainst. Where a record must not arrive, the test sends a later one and
// waits for that, so that the absence means something. The limit here bounds a single wait, not a
// whole test.
constexpr auto kWait = std::chrono::seconds(15);
constexpr const char* kDeviceId = "0d1e2f30-4142-4344-8546-4748494a4b4c";

class LogServerIntegrationTest : public LogClientTest {
protected:
    // Members of this class are destroyed before the base's engine member, and the services bundle
    // points into them. TearDown therefore resets the engine while they still exist.
    LogServerProcess server;
    game::SimulatedAdvertisingId advertisingId{
        {.mode = game::SimulatedAdvertisingId::Mode::Fixed, .id = kDeviceId}};
    game::SimulatedServiceDependencies dependencies;
    game::SimulatedPushService push;

    // Checked in SetUp because gtest does not run the test body after a skip or a fatal failure
    // here.
    void SetUp() override { SKIP_OR_FAIL_WITHOUT_PEER(LogServerProcess::SkipReason()); }
    void TearDown() override {
        LogClientTest::TearDown();  // the engine goes first: its NetStarter closes the connection
    }

    /// The start-up scene's log objects on a services bundle that connects to `uri`, on the next frame.
    void StartGame(const std::string& uri) {
        // Holds plain pointers to fixture members plus the address. The builder captures it by
        // value, since it runs on a later frame when this local variable is gone.
        const game::GameServices services{.dependencies = &dependencies,
                                          .push = &push,
                                          .advertisingId = &advertisingId,
                                          .logServerAddress = uri};
        engine->SceneBuilders()["LogInit"] = [services] {
            game::ServicesHolder::AddToScene(services);
            engine::GameObject::Create("ServicesInitializer")->AddComponent<game::ServicesInitializer>();
            engine::GameObject::Create("NetStarter")->AddComponent<game::NetStarter>()->uri =
                services.logServerAddress;
        };
        // Only asks for the scene; the objects exist after the caller has stepped the engine.
        engine->LoadScene("LogInit");
    }
    // The condition is tested before the first frame, so one that already holds returns true
    // without stepping. The deadline is real time, while a step advances the game by 1/60 s
    // whatever the clock says: with a 5 ms sleep, game time can run faster than real time.
    bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = kWait) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Frames(1);
            std::this_thread::sleep_for(milliseconds(5));
        }
        return true;
    }
    // The condition never holds, so this always runs until the deadline, and the false result is
    // expected.
    void PumpFor(std::chrono::milliseconds duration) {
        PumpUntil([] { return false; }, duration);
    }
    bool Online() const { return NetManager::Instance().IsOnline(); }
    /// Records of `event` whose data has `key` == `value`.
    std::vector<json> Received(const std::string& event, const std::string& key, const json& value) const {
        std::vector<json> out;
        // value() throws on anything but an object, hence the is_object test. A member that is
        // absent reads as null and so does not equal a non-null value.
        for (const json& r : server.Records(event))
            if (r["data"].is_object() && r["data"].value(key, json()) == value) out.push_back(r);
        return out;
    }
    bool Arrived(const std::string& event, const std::string& key, const json& value) const {
        return !Received(event, key, value).empty();
    }
    void GoOnlineAgainst(const std::string& uri) {
        StartGame(uri);
        ASSERT_TRUE(PumpUntil([&] { return Online(); })) << "the session did not open";
    }
};

TEST_F(LogServerIntegrationTest, TheSessionOpensWithTheDeviceFieldsAndLogsFlowOnlyAfterTheAnswer) {
    ASSERT_TRUE(server.Start());
    StartGame(server.Url());
    // A level log tried on every frame until the session is online never reaches the server.
    int tries = 0;
    ASSERT_TRUE(PumpUntil([&] {
        // Tested first on each round: session changes come in while a frame is stepped, so a log
        // made after this line is certain to be made offline.
        if (Online()) return true;
        LogManager::LogLevel(1, game::LevelDifficulty::Normal, 0, game::PassLevelStatus::Fail);
        ++tries;
        return false;
    }));
    // Without at least one early try, the check further down that level 1 never arrived would
    // prove nothing.
    EXPECT_GT(tries, 0);
    EXPECT_TRUE(log.Contains("session online"));

    const auto connects = server.Records("connect");
    ASSERT_EQ(connects.size(), 1u);
    const json& query = connects[0]["query"];
    EXPECT_EQ(query["version"], engine::Application::version());
    EXPECT_EQ(query["platform"], "android");
    EXPECT_EQ(query["language"], engine::Application::systemLanguage());
    // No code has been assigned yet. The query carries the default -1 as text, the opening message
    // below as a number, and the server's answer then replaces it with 1000.
    EXPECT_EQ(query["code"], "-1");
    EXPECT_TRUE(query.contains("timezone"));

    const auto sessions = server.Records("cs_init_session");
    ASSERT_EQ(sessions.size(), 1u);
    const json& m = sessions[0]["data"];
    EXPECT_EQ(m["deviceId"], kDeviceId);
    EXPECT_EQ(m["gameId"], engine::Application::identifier());
    EXPECT_EQ(m["code"], -1);
    EXPECT_FALSE(m["deviceName"].get<std::string>().empty());
    EXPECT_FALSE(m["deviceOS"].get<std::string>().empty());
    EXPECT_GT(m["screenWidth"].get<int>(), 0);
    EXPECT_GT(m["systemMemorySize"].get<int>(), 0);
    EXPECT_TRUE(m["clientTime"].is_number_integer());
    EXPECT_EQ(game::AccountManager::Instance().Code(), 1000);

    LogManager::LogLevel(2, game::LevelDifficulty::Normal, 14, game::PassLevelStatus::Pass);
    LogManager::LogResource("Sink", "character", "3", "money", 500, 4, 900, 400, {});
    LogManager::LogAds(game::AdsType::RewardedVideo, "ad-7", "simulated", "video", "revive", 4);
    LogManager::UpdateLogAds(game::AdsStatus::Success);
    // The update was sent last and the socket keeps the order, so its arrival means the three
    // records before it are there too.
    ASSERT_TRUE(PumpUntil([&] { return !server.Records("cs_update_ad_log").empty(); }));
    EXPECT_TRUE(Received("cs_level_log", "level", 1).empty()) << "a level log before the session got through";
    const auto levels = Received("cs_level_log", "level", 2);
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0]["data"]["status"], "pass");
    EXPECT_GE(levels[0]["t"].get<int64_t>(), sessions[0]["t"].get<int64_t>());
    const auto resources = server.Records("cs_resource_log");
    ASSERT_EQ(resources.size(), 1u);
    EXPECT_EQ(resources[0]["data"]["flowType"], "sink");
    EXPECT_EQ(resources[0]["data"]["valueAfter"], 400);
    const auto ads = server.Records("cs_ad_log");
    ASSERT_EQ(ads.size(), 1u);
    EXPECT_EQ(ads[0]["data"]["type"], "RewardedVideo");
    EXPECT_EQ(server.Records("cs_update_ad_log")[0]["data"]["sessionId"], ads[0]["data"]["sessionId"]);
    EXPECT_EQ(server.Records("cs_update_ad_log")[0]["data"]["status"], "Success");
}

TEST_F(LogServerIntegrationTest, TheServersClientConfigSwitchesALogTypeOff) {
    ASSERT_TRUE(server.Start());
    GoOnlineAgainst(server.Url());
    EXPECT_EQ(server.Command({{"cmd", "client_config"}, {"data", {{"logLevel", false}}}}),
              "ok client_config 1");
    // The command's reply does not show that the client has handled the message; that happens in a
    // stepped frame, so wait for the switch itself.
    ASSERT_TRUE(PumpUntil([] { return !game::LogConfig::Current().LogLevel; }));
    LogManager::LogLevel(5, game::LevelDifficulty::Normal, 1, game::PassLevelStatus::Pass);
    EXPECT_EQ(log.Count("Server Config Turn Off Log Level"), 1);
    // A marker: it goes out after the refused level log, so once it has arrived a level log that
    // slipped through would have arrived as well.
    LogManager::LogResource("source", "support", "1", "money", 50, 5, 0, 50, {});
    ASSERT_TRUE(PumpUntil([&] { return !server.Records("cs_resource_log").empty(); }));
    EXPECT_TRUE(server.Records("cs_level_log").empty());

    server.Command({{"cmd", "client_config"}, {"data", {{"logLevel", true}}}});
    ASSERT_TRUE(PumpUntil([] { return game::LogConfig::Current().LogLevel; }));
    LogManager::LogLevel(6, game::LevelDifficulty::Normal, 1, game::PassLevelStatus::Pass);
    EXPECT_TRUE(PumpUntil([&] { return Arrived("cs_level_log", "level", 6); }));
}

TEST_F(LogServerIntegrationTest, ATopicRequestIsAnsweredWithTheOutcome) {
    ASSERT_TRUE(server.Start());
    GoOnlineAgainst(server.Url());
    // Set before the request arrives. news_en has no result set and takes the service's default
    // outcome, so one run covers success and failure.
    push.SetTopicResult("all-blocked", game::SimulatedPushService::Failure("not allowed"));
    server.Command({{"cmd", "emit"},
                    {"event", "sc_subscribe_topic"},
                    {"data", {{"subscribe", true}, {"topicName", "news_en"}}}});
    server.Command({{"cmd", "emit"},
                    {"event", "sc_subscribe_topic"},
                    {"data", {{"subscribe", true}, {"topicName", "all-blocked"}}}});
    ASSERT_TRUE(PumpUntil([&] { return server.Records("cs_subscribe_topic_rsp").size() >= 2; }));
    const auto ok = Received("cs_subscribe_topic_rsp", "topicName", "news_en");
    ASSERT_EQ(ok.size(), 1u);
    EXPECT_EQ(ok[0]["data"]["subscribe"], true);
    EXPECT_EQ(ok[0]["data"]["success"], true);
    EXPECT_EQ(push.Topics().count("news_en"), 1u);
    const auto failed = Received("cs_subscribe_topic_rsp", "topicName", "all-blocked");
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0]["data"]["success"], false);
    EXPECT_TRUE(log.Contains("Subscribe Error: "));
}

TEST_F(LogServerIntegrationTest, AKilledServerIsReconnectedToAndANewSessionOpens) {
    ASSERT_TRUE(server.Start());
    GoOnlineAgainst(server.Url());
    // Read before the kill: the client goes on retrying the same address, so the new process must
    // listen on this port.
    const int port = server.Port();
    server.Kill();
    ASSERT_TRUE(PumpUntil([&] { return log.Contains("Reconnecting"); }));
    EXPECT_FALSE(Online());
    LogManager::LogLevel(7, game::LevelDifficulty::Normal, 1, game::PassLevelStatus::Fail);  // dropped

    ASSERT_TRUE(server.Start(port));
    ASSERT_TRUE(PumpUntil([&] { return Online(); })) << "no new session after the server came back";
    // The records survive the restart, so the list holds the opening from before the kill at index
    // 0 and the new one at index 1.
    const auto sessions = server.Records("cs_init_session");
    ASSERT_EQ(sessions.size(), 2u) << "one session opening per connection";
    EXPECT_EQ(sessions[1]["data"]["code"], 1000) << "the second opening carries the assigned code";
    const auto connects = server.Records("connect");
    ASSERT_EQ(connects.size(), 2u);
    EXPECT_EQ(connects[1]["query"]["session"], "/");

    LogManager::LogLevel(8, game::LevelDifficulty::Normal, 1, game::PassLevelStatus::Pass);
    ASSERT_TRUE(PumpUntil([&] { return Arrived("cs_level_log", "level", 8); }));
    // Level 8 was sent later and is here, so level 7 was not queued and delivered after the
    // reconnection.
    EXPECT_TRUE(Received("cs_level_log", "level", 7).empty());
}

TEST_F(LogServerIntegrationTest, TheServersOwnDisconnectIsNotFollowedByAReconnection) {
    ASSERT_TRUE(server.Start());
    GoOnlineAgainst(server.Url());
    EXPECT_EQ(server.Command({{"cmd", "disconnect"}}), "ok disconnect 1");
    ASSERT_TRUE(PumpUntil([&] { return !Online(); }));
    EXPECT_TRUE(PumpUntil([&] { return log.Contains("io server disconnect"); }));
    // Longer than the first reconnection delay can be (1000 ms + 50 %).
    PumpFor(milliseconds(2500));
    EXPECT_EQ(server.Records("connect").size(), 1u);
    EXPECT_FALSE(log.Contains("Reconnecting"));
    LogManager::LogLevel(9, game::LevelDifficulty::Normal, 1, game::PassLevelStatus::Pass);
    EXPECT_EQ(log.CountAt(engine::LogLevel::Warning, "Not online"), 1);
}

TEST_F(LogServerIntegrationTest, MalformedAndCutOffServerMessagesAreSurvived) {
    ASSERT_TRUE(server.Start());
    GoOnlineAgainst(server.Url());
    // Half a packet, a packet of the wrong shape, then the connection cut without a goodbye.
    server.Command({{"cmd", "raw"}, {"data", "2[\"sc_init_session\",{\"code\":"}});
    // The leading 2 marks an event packet in Socket.IO. This one is complete, but its code is
    // text, so the decoder refuses it and the assigned code stays 1000.
    server.Command({{"cmd", "raw"}, {"data", "2[\"sc_init_session\",{\"code\":\"x\"}]"}});
    ASSERT_TRUE(PumpUntil([&] { return log.Contains("\"sc_init_session\" from the log server ignored"); }));
    EXPECT_TRUE(Online()) << "bad input does not end the session";
    EXPECT_EQ(game::AccountManager::Instance().Code(), 1000);

    server.Command({{"cmd", "drop"}});
    // Both parts are needed: Online can still be true from the old session before the cut is
    // noticed, and the second opening is sent before its answer makes the client online.
    ASSERT_TRUE(PumpUntil([&] { return server.Records("cs_init_session").size() == 2 && Online(); }));
    LogManager::LogLevel(10, game::LevelDifficulty::Normal, 1, game::PassLevelStatus::Pass);
    EXPECT_TRUE(PumpUntil([&] { return Arrived("cs_level_log", "level", 10); }));
}

TEST_F(LogServerIntegrationTest, ShuttingDownDuringTheRetryLoopDoesNotHang) {
    ASSERT_TRUE(server.Start());
    GoOnlineAgainst(server.Url());
    server.Kill();
    // A second line means the client has gone round at least once, so the shutdown falls inside
    // the retry loop.
    ASSERT_TRUE(PumpUntil([&] { return log.Count("Reconnecting") >= 2; }));
    const auto start = std::chrono::steady_clock::now();
    engine.reset();  // destroys NetStarter, which closes the connection
    const auto took = std::chrono::steady_clock::now() - start;
    // The log capture belongs to the fixture and outlives the engine. TearDown resets the pointer
    // again later, which does nothing on an empty one.
    EXPECT_EQ(log.Count("log server connection closed"), 1);
    // Generous: the close is bounded by its grace period; this only guards against a hang.
    EXPECT_LT(took, std::chrono::seconds(5));
}

TEST_F(LogServerIntegrationTest, AnUnreachableServerLeavesTheGameRunningAndShutdownPrompt) {
    // Nothing listens on port 1; the client keeps trying while the game goes on.
    StartGame("ws://127.0.0.1:1/publish/");
    ASSERT_TRUE(PumpUntil([&] { return log.Count("Reconnecting") >= 1; }));
    LogManager::LogLevel(11, game::LevelDifficulty::Normal, 1, game::PassLevelStatus::Pass);
    EXPECT_EQ(log.CountAt(engine::LogLevel::Warning, "Not online"), 1);
    const auto start = std::chrono::steady_clock::now();
    engine.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST_F(LogServerIntegrationTest, NoAddressKeepsTheClientOffAndSaysSoOncePerRun) {
    StartGame("");
    Frames(3);
    EXPECT_FALSE(NetManager::Instance().IsStarted());
    // The start-up scene built again (the admin reset): its starter is a copy that goes, saying nothing.
    StartGame("");
    Frames(3);
    EXPECT_FALSE(NetManager::Instance().IsStarted());
    EXPECT_EQ(log.Count("the log-server client stays off"), 1);
    // A new run says it again.
    engine.reset();
    engine = std::make_unique<engine::Engine>();
    StartGame("");
    Frames(3);
    // A running total over the whole test: one line from the first run, none from the rebuilt
    // scene, one from the new engine.
    EXPECT_EQ(log.Count("the log-server client stays off"), 2);
}

}  // namespace
}  // namespace logservertest
