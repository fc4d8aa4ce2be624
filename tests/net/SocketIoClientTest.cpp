// The client against the real development log server (node + socket.io), started per test on a loopback
// port. Every wait is bounded; the test loop drains the main-thread queue as the game's frame loop would.
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/net/SocketIoClient.h"
#include "net/LogServerProcess.h"
#include "support/LogCapture.h"

namespace engine::net {
namespace {

using nlohmann::json;
using std::chrono::milliseconds;
using testing::LogServerProcess;

// An upper bound for a wait that should succeed; the loops return as soon as their condition
// holds, so a larger value costs time just in a failing test.
constexpr auto kWait = std::chrono::seconds(10);

// Everything the client raised, in order, and whether any of it ran off the main thread.
struct Recorder {
    // Taken when the recorder is built, so it has to be built on the thread that drains the queue.
    std::thread::id mainThread = std::this_thread::get_id();
    // Stays true once set, so one check at the end of a test covers the callbacks before it.
    bool offMainThread = false;
    int connects = 0;
    std::vector<std::string> disconnects;
    std::vector<std::string> errors;
    std::vector<int> reconnecting;
    std::vector<int> reconnects;
    std::vector<std::pair<std::string, json>> events;

    void Check() {
        if (std::this_thread::get_id() != mainThread) offMainThread = true;
    }
    // The handlers keep a pointer to this recorder, so it has to outlive the client. Attach before
    // Connect, or early callbacks go unrecorded.
    void Attach(SocketIoClient& client) {
        client.OnConnect([this](const std::string&) {
            Check();
            ++connects;
        });
        client.OnDisconnect([this](const std::string& reason) {
            Check();
            disconnects.push_back(reason);
        });
        client.OnError([this](const std::string& message) {
            Check();
            errors.push_back(message);
        });
        client.OnReconnecting([this](int attempt) {
            Check();
            reconnecting.push_back(attempt);
        });
        client.OnReconnect([this](int attempts) {
            Check();
            reconnects.push_back(attempts);
        });
        client.OnAnyEvent([this](const std::string& name, const json& args) {
            Check();
            events.emplace_back(name, args);
        });
    }
    // Searches from the newest event back and returns its argument array, or null. The pointer
    // leads into `events`, so use it before the next drain, which may add events and move the
    // storage.
    const json* LastEvent(const std::string& name) const {
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->first == name) return &it->second;
        return nullptr;
    }
};

/// The frame loop's side of the client: what it posts waits in `queue` for the test to drain.
engine::net::PostToMainThread PostTo(engine::MainThreadQueue& queue) {
    // Holds the queue by reference: the queue has to outlive the client and its network thread.
    return [&queue](std::function<void()> task) { queue.Post(std::move(task)); };
}

// These two need no server.
TEST(SocketIoClient, RefusesAnInvalidAddressWithoutRepeatingIt) {
    testsupport::LogCapture logs{engine::LogLevel::Info};  // the network thread's lines too
    engine::MainThreadQueue queue;
    Recorder recorder;
    // The space makes the address invalid, and the token in front of it is the text to look for in
    // the error and the log.
    SocketIoClient client("ws://logs.example.com/publish/?token=SECRET-7 x", PostTo(queue));
    recorder.Attach(client);
    EXPECT_FALSE(client.Connect());
    queue.Drain();
    ASSERT_EQ(recorder.errors.size(), 1u);
    EXPECT_EQ(recorder.errors[0].find("SECRET-7"), std::string::npos);
    EXPECT_FALSE(logs.Contains("SECRET-7"));
    EXPECT_EQ(client.State(), ConnectionState::Idle);
}

TEST(SocketIoClient, RefusedConnectionIsReportedAndNotRetriedWhenReconnectionIsOff) {
    engine::MainThreadQueue queue;
    Recorder recorder;
    SocketIoClientOptions options;
    options.reconnection = false;
    SocketIoClient client("ws://127.0.0.1:1/publish/", PostTo(queue), options);  // nothing listens on port 1
    recorder.Attach(client);
    ASSERT_TRUE(client.Connect());
    const auto deadline = std::chrono::steady_clock::now() + kWait;
    while (recorder.errors.empty() && std::chrono::steady_clock::now() < deadline) {
        queue.Drain();
        std::this_thread::sleep_for(milliseconds(5));
    }
    ASSERT_EQ(recorder.errors.size(), 1u);
    EXPECT_NE(recorder.errors[0].find("connect"), std::string::npos) << recorder.errors[0];
    EXPECT_EQ(client.State(), ConnectionState::Disconnected);
    EXPECT_TRUE(recorder.reconnecting.empty());
    EXPECT_EQ(recorder.connects, 0);
}

class SocketIoClientTest : public ::testing::Test {
protected:
    // The macro returns from the function it stands in, so it has to be used directly in SetUp.
    // GoogleTest then leaves out the test body, for a skip as well as for a fatal failure.
    void SetUp() override { SKIP_OR_FAIL_WITHOUT_PEER(LogServerProcess::SkipReason()); }

    // Fast timings so reconnection tests take a fraction of a second per attempt.
    static SocketIoClientOptions FastOptions() {
        SocketIoClientOptions options;
        // First delay, cap and jitter factor. Before jitter the delays are 50, 100 and 200 ms;
        // with it the first lies between 25 and 75 ms. From the fourth on, 400 ms less half is
        // already 200, so the cap applies whatever the random draw.
        options.backoff = {milliseconds(50), milliseconds(200), 0.5};
        options.connectTimeout = milliseconds(2000);
        return options;
    }

    // Needs a started server, since Url() contains the port that the server reported. The recorder
    // is attached before the caller can connect.
    std::unique_ptr<SocketIoClient> MakeClient(SocketIoClientOptions options) {
        auto client = std::make_unique<SocketIoClient>(server.Url(), PostTo(queue), std::move(options));
        recorder.Attach(*client);
        return client;
    }

    // Drains the queue like the frame loop until `done` holds or the bound runs out.
    template <class Pred>
    bool PumpUntil(Pred done, std::chrono::milliseconds bound = kWait) {
        // The order matters: drain first so that `done` sees what the callbacks changed, and look
        // at the clock last, so that a condition met on the final round still counts. Even a bound
        // of zero gives one drain and one check.
        const auto deadline = std::chrono::steady_clock::now() + bound;
        for (;;) {
            queue.Drain();
            if (done()) return true;
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(milliseconds(5));
        }
    }
    void PumpFor(std::chrono::milliseconds span) {
        // The condition cannot hold, so this drains for the whole span; the false result is
        // expected and ignored.
        PumpUntil([] { return false; }, span);
    }

    bool Connected(SocketIoClient& client, int connects = 1) {
        // Checks the present state and the number of OnConnect calls. After a loss, connects = 2
        // waits for the second connection and does not settle for the count of the first.
        return PumpUntil([&] { return client.IsConnected() && recorder.connects >= connects; });
    }

    // The tests keep the client in a local variable, so it is gone before these members, which it
    // and its handlers refer to.
    engine::MainThreadQueue queue;
    LogServerProcess server;
    Recorder recorder;
};

TEST_F(SocketIoClientTest, SendsEventsWithTheHandshakeQueryAndReceivesServerEventsOnTheMainThread) {
    testsupport::LogCapture logs{engine::LogLevel::Info};  // the network thread's lines too
    // The server is told logAd alone; the logLevel checked further down comes from the server
    // itself.
    ASSERT_TRUE(server.Start(0, {"--client-config", R"({"logAd":false})"}));
    auto options = FastOptions();
    options.query = {{"version", "1.2.3"},    {"platform", "android"}, {"timezone", "5"},
                     {"language", "English"}, {"code", "-1"},          {"token", "SECRET-42"}};
    auto client = MakeClient(options);
    EXPECT_FALSE(client->Emit("cs_level_log", {{"level", 1}})) << "not connected yet: dropped";

    ASSERT_TRUE(client->Connect());
    ASSERT_TRUE(Connected(*client));

    // The server pushes its client configuration right after the connect.
    ASSERT_TRUE(PumpUntil([&] { return recorder.LastEvent("sc_client_config") != nullptr; }));
    const json& config = (*recorder.LastEvent("sc_client_config"))[0];
    EXPECT_EQ(config["logAd"], false);
    EXPECT_EQ(config["logLevel"], true);

    // A per-name handler receives the first argument.
    json session;
    // `session` starts as null, so its becoming an object marks the arrival of the reply.
    // Registering after the connect is early enough, as the reply follows the Emit below.
    client->OnEvent("sc_init_session", [&](const json& payload) { session = payload; });
    const json init = {{"clientTime", 1700000000000}, {"code", -1},
                       {"gameId", "com.studio.game"}, {"deviceId", "device-1"},
                       {"platform", "android"},       {"deviceName", "Test \xc3\xa9"}};
    ASSERT_TRUE(client->Emit("cs_init_session", init));
    ASSERT_TRUE(PumpUntil([&] { return session.is_object(); }));
    EXPECT_EQ(session["code"], 1000);
    EXPECT_EQ(session["status"], 0);

    ASSERT_EQ(server.Command({{"cmd", "emit"},
                              {"event", "sc_subscribe_topic"},
                              {"data", {{"subscribe", true}, {"topicName", "news_en"}}}}),
              "ok emit 1");
    // The "ok" arrives over the pipe and the event over the WebSocket, so the reply does not prove
    // that the event is here yet.
    ASSERT_TRUE(PumpUntil([&] { return recorder.LastEvent("sc_subscribe_topic") != nullptr; }));
    EXPECT_EQ((*recorder.LastEvent("sc_subscribe_topic"))[0]["topicName"], "news_en");

    const auto connects = server.Records("connect");
    ASSERT_EQ(connects.size(), 1u);
    const json& query = connects[0]["query"];
    EXPECT_EQ(query["version"], "1.2.3");
    EXPECT_EQ(query["timezone"], "5");
    EXPECT_EQ(query["language"], "English");
    EXPECT_EQ(query["code"], "-1");
    // These two are not in options.query; the client adds them to the handshake.
    EXPECT_EQ(query["EIO"], "4");
    EXPECT_EQ(query["transport"], "websocket");
    const auto inits = server.Records("cs_init_session");
    ASSERT_EQ(inits.size(), 1u);
    // Compares the whole payload, so the number above 32 bits, the negative code and the non-ASCII
    // name have to survive the trip.
    EXPECT_EQ(inits[0]["data"], init);
    EXPECT_EQ(inits[0]["socket"], connects[0]["socket"]);

    client->Close();
    EXPECT_EQ(client->State(), ConnectionState::Closed);
    EXPECT_FALSE(recorder.offMainThread);
    EXPECT_FALSE(logs.Contains("SECRET-42")) << "the query may carry tokens and must never be logged";
    // Shows that the capture does see the client's lines; with an empty log the check above would
    // pass without meaning anything.
    EXPECT_TRUE(logs.Contains("127.0.0.1"));
}

TEST_F(SocketIoClientTest, ReconnectsAfterTheServerIsKilledAndRestartedOnTheSamePort) {
    ASSERT_TRUE(server.Start());
    // The client keeps its address, so the second server has to come up on this same port.
    const int port = server.Port();
    auto client = MakeClient(FastOptions());
    ASSERT_TRUE(client->Connect());
    ASSERT_TRUE(Connected(*client));

    // Parameters changed while connected travel with the next attempt (the game updates its code so).
    client->SetQueryParam("code", "1000");
    // The server writes its record after answering. Killing it before that would lose the first
    // record, and the count of two at the end would fail.
    ASSERT_TRUE(PumpUntil([&] { return server.Records("connect").size() == 1u; }));
    server.Kill();
    ASSERT_TRUE(PumpUntil([&] { return !recorder.disconnects.empty(); }));
    EXPECT_EQ(recorder.disconnects[0], "transport close");
    ASSERT_TRUE(PumpUntil([&] { return recorder.reconnecting.size() >= 2; }))
        << "retries while the port is dead";
    EXPECT_EQ(recorder.reconnecting[0], 1);
    EXPECT_EQ(recorder.reconnecting[1], 2);
    EXPECT_FALSE(client->Emit("cs_level_log", {{"level", 2}})) << "dropped while disconnected";

    ASSERT_TRUE(server.Start(port));
    ASSERT_TRUE(Connected(*client, 2));
    ASSERT_EQ(recorder.reconnects.size(), 1u);
    // If the third attempt gets through, `reconnecting` ends in 3 and the reconnect reports 3.
    EXPECT_EQ(recorder.reconnects[0], recorder.reconnecting.back());

    ASSERT_TRUE(client->Emit("cs_level_log", {{"level", 3}, {"status", "pass"}}));
    ASSERT_TRUE(PumpUntil([&] { return !server.Records("cs_level_log").empty(); }));
    const auto logs = server.Records("cs_level_log");
    ASSERT_EQ(logs.size(), 1u) << "the message emitted while down was dropped, not replayed";
    EXPECT_EQ(logs[0]["data"]["level"], 3);
    const auto connects = server.Records("connect");
    // Both runs write to the same record file, so index 1 is the connection to the restarted
    // server.
    ASSERT_EQ(connects.size(), 2u);
    EXPECT_EQ(connects[1]["query"]["code"], "1000");
    EXPECT_FALSE(recorder.offMainThread);
}

TEST_F(SocketIoClientTest, DetectsAStoppedServerByItsMissingPings) {
    // By the Engine.IO heartbeat the client gives up after interval plus timeout without a ping,
    // here 300 + 200 = 500 ms.
    ASSERT_TRUE(server.Start(0, {"--ping-interval", "300", "--ping-timeout", "200"}));
    auto options = FastOptions();
    // Attempts made while the server is stopped get a TCP connection but no answer; a shorter
    // timeout ends them sooner.
    options.connectTimeout = milliseconds(700);
    auto client = MakeClient(options);
    ASSERT_TRUE(client->Connect());
    ASSERT_TRUE(Connected(*client));

    // A stopped process keeps its sockets open: only the heartbeat can tell.
    server.Signal(SIGSTOP);
    ASSERT_TRUE(PumpUntil([&] { return !recorder.disconnects.empty(); }));
    EXPECT_EQ(recorder.disconnects[0], "ping timeout");
    ASSERT_TRUE(PumpUntil([&] { return !recorder.reconnecting.empty(); }));

    server.Signal(SIGCONT);
    ASSERT_TRUE(Connected(*client, 2));
    ASSERT_TRUE(client->Emit("cs_level_log", {{"level", 4}}));
    ASSERT_TRUE(PumpUntil([&] { return !server.Records("cs_level_log").empty(); }));
}

TEST_F(SocketIoClientTest, ServerSideDisconnectIsNotRetried) {
    ASSERT_TRUE(server.Start());
    auto client = MakeClient(FastOptions());
    ASSERT_TRUE(client->Connect());
    ASSERT_TRUE(Connected(*client));

    // The server says goodbye here, which the client takes as intended, unlike the bare loss of
    // the connection caused by "drop" in the next test.
    ASSERT_EQ(server.Command({{"cmd", "disconnect"}}), "ok disconnect 1");
    ASSERT_TRUE(PumpUntil([&] { return !recorder.disconnects.empty(); }));
    EXPECT_EQ(recorder.disconnects[0], "io server disconnect");

    // Several whole backoff periods pass without a retry.
    PumpFor(milliseconds(800));
    // FastOptions caps a delay at 200 ms, so a retry would have been announced well within the 800
    // ms.
    EXPECT_TRUE(recorder.reconnecting.empty());
    EXPECT_EQ(client->State(), ConnectionState::Disconnected);
    EXPECT_EQ(server.Records("connect").size(), 1u);

    // The game may still reconnect on purpose.
    ASSERT_TRUE(client->Connect());
    ASSERT_TRUE(Connected(*client, 2));
    // The server writes its record just after answering, so the client can be a hair ahead of the file.
    EXPECT_TRUE(PumpUntil([&] { return server.Records("connect").size() == 2u; }));
}

TEST_F(SocketIoClientTest, TransportLossWithoutGoodbyeIsRetried) {
    ASSERT_TRUE(server.Start());
    auto client = MakeClient(FastOptions());
    ASSERT_TRUE(client->Connect());
    ASSERT_TRUE(Connected(*client));
    ASSERT_EQ(server.Command({{"cmd", "drop"}}), "ok drop 1");
    ASSERT_TRUE(PumpUntil([&] { return !recorder.disconnects.empty(); }));
    EXPECT_EQ(recorder.disconnects[0], "transport close");
    ASSERT_TRUE(Connected(*client, 2));
    EXPECT_EQ(recorder.reconnects.size(), 1u);
}

TEST_F(SocketIoClientTest, MalformedPacketsAreReportedAndTheConnectionSurvives) {
    ASSERT_TRUE(server.Start());
    auto client = MakeClient(FastOptions());
    ASSERT_TRUE(client->Connect());
    ASSERT_TRUE(Connected(*client));

    for (const char* raw : {"2[\"truncated\"", "2{}", "51-[\"bin\",{\"_placeholder\":true,\"num\":0}]", "9",
                            "2[\"x\",[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]"
                            "]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]"}) {
        ASSERT_EQ(server.Command({{"cmd", "raw"}, {"data", raw}}), "ok raw 1");
    }
    // Sent after the bad packets on the same connection. Messages arrive in order, so once "after"
    // is here, the errors of all five are in and can be counted exactly.
    ASSERT_EQ(server.Command({{"cmd", "emit"}, {"event", "after"}, {"data", {{"n", 1}}}}), "ok emit 1");
    ASSERT_TRUE(PumpUntil([&] { return recorder.LastEvent("after") != nullptr; }));
    EXPECT_EQ(recorder.errors.size(), 5u);
    EXPECT_TRUE(recorder.disconnects.empty());
    EXPECT_TRUE(client->IsConnected());
}

TEST_F(SocketIoClientTest, OversizedMessageIsRefusedWithoutCostingTheConnection) {
    ASSERT_TRUE(server.Start());
    auto client = MakeClient(FastOptions());
    ASSERT_TRUE(client->Connect());
    ASSERT_TRUE(Connected(*client));
    // Emit returns false and sends nothing, so the small message that follows ends up as the
    // single record.
    EXPECT_FALSE(client->Emit("cs_level_log", {{"where", std::string(2'000'000, 'x')}}));
    ASSERT_TRUE(client->Emit("cs_level_log", {{"level", 5}}));
    ASSERT_TRUE(PumpUntil([&] { return !server.Records("cs_level_log").empty(); }));
    EXPECT_TRUE(recorder.disconnects.empty());
    EXPECT_EQ(server.Records("cs_level_log").size(), 1u);
}

TEST_F(SocketIoClientTest, NoCallbackRunsAfterCloseEvenForQueuedEvents) {
    ASSERT_TRUE(server.Start());
    auto client = MakeClient(FastOptions());
    ASSERT_TRUE(client->Connect());
    ASSERT_TRUE(Connected(*client));
    queue.Drain();
    const size_t before = recorder.events.size();

    ASSERT_EQ(server.Command({{"cmd", "emit"}, {"event", "late"}, {"data", {{"n", 1}}}}), "ok emit 1");
    // Wait without draining until the event sits in the queue.
    const auto deadline = std::chrono::steady_clock::now() + kWait;
    while (queue.Empty() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(milliseconds(2));
    ASSERT_FALSE(queue.Empty());

    // The event's task is still in the queue here. The drain runs it, but after Close it must not
    // reach the handler.
    client->Close();
    queue.Drain();
    EXPECT_EQ(recorder.events.size(), before);
    // Closed is final: unlike after a disconnect by the server, Connect is refused too.
    EXPECT_FALSE(client->Emit("cs_level_log", {{"level", 1}}));
    EXPECT_FALSE(client->Connect());
    client.reset();
    queue.Drain();  // tasks that outlived the client must be harmless
}

// Shutdown must not wait for the retry delay, the connect timeout or a hanging upgrade. The delays here are a
// minute long, so a shutdown that waits for any of them is unmistakable; the bound only catches that hang.
TEST_F(SocketIoClientTest, DestroyingTheClientMidRetryReturnsAtOnce) {
    enum class Phase { WaitingForRetryDelay, StuckInUpgrade };
    for (const Phase phase : {Phase::WaitingForRetryDelay, Phase::StuckInUpgrade}) {
        SCOPED_TRACE(phase == Phase::WaitingForRetryDelay ? "waiting for the retry delay"
                                                          : "stuck in the upgrade");
        ASSERT_TRUE(server.Start());
        SocketIoClientOptions options;
        // A jitter factor of 0 makes the delay exactly 60 s; random draws cannot shorten it.
        options.backoff = {milliseconds(60000), milliseconds(60000), 0.0};
        options.connectTimeout = milliseconds(60000);
        auto client = MakeClient(options);
        if (phase == Phase::WaitingForRetryDelay) {
            ASSERT_TRUE(client->Connect());
            // Both phases share the recorder, so the target is one more than the connects counted
            // so far.
            ASSERT_TRUE(Connected(*client, recorder.connects + 1));
            server.Kill();
            ASSERT_TRUE(PumpUntil([&] { return client->State() == ConnectionState::Reconnecting; }));
        } else {
            // The kernel still accepts TCP for a stopped process; the WebSocket answer never comes.
            server.Signal(SIGSTOP);
            ASSERT_TRUE(client->Connect());
            ASSERT_TRUE(PumpUntil([&] { return client->State() == ConnectionState::Connecting; }));
            // Connecting does not tell how far the attempt has come; the extra time lets it reach
            // the unanswered upgrade.
            PumpFor(milliseconds(100));
        }
        const auto start = std::chrono::steady_clock::now();
        client.reset();
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
        // SIGKILL ends the stopped server as well. The next round starts a new one, possibly on
        // another port, which MakeClient reads afresh.
        server.Kill();
    }
}

// wss:// against the same server with a throw-away certificate for "localhost": trusted through the extra CA
// file it connects; with only the system store, or under a name the certificate does not carry, it must not.
TEST_F(SocketIoClientTest, SecureConnectionVerifiesTheServerCertificateAndName) {
    const auto dir = std::filesystem::temp_directory_path() / ("logserver-tls-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string cert = (dir / "cert.pem").string();
    const std::string key = (dir / "key.pem").string();
    const std::string make =
        "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=localhost"
        " -addext subjectAltName=DNS:localhost -keyout " +
        key + " -out " + cert + " >/dev/null 2>&1";
    SKIP_OR_FAIL_WITHOUT_PEER(
        std::system(make.c_str()) == 0 ? "" : "the openssl command is needed to make a test certificate");
    ASSERT_TRUE(server.Start(0, {"--tls-cert", cert, "--tls-key", key}));
    const std::string port = std::to_string(server.Port());

    struct Case {
        const char* name;
        std::string url;
        bool trustTestCa;
        bool connects;
    };
    // The third address reaches the same server and trusts the same CA; just the name differs, so
    // a failure there comes from the name check.
    const std::vector<Case> cases = {
        {"trusted certificate, matching name", "wss://localhost:" + port + "/publish/", true, true},
        {"certificate not trusted", "wss://localhost:" + port + "/publish/", false, false},
        {"name not in the certificate", "wss://127.0.0.1:" + port + "/publish/", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new recorder for each case starts from zero, and as it is declared before the client
        // it is destroyed after it.
        Recorder seen;
        auto options = FastOptions();
        // Without retries a refused handshake leaves one error and a settled state to check.
        options.reconnection = false;
        // The certificate is self-signed, so the file the server presents also serves as the CA
        // that vouches for it.
        if (c.trustTestCa) options.extraCaFile = cert;
        SocketIoClient client(c.url, PostTo(queue), options);
        seen.Attach(client);
        ASSERT_TRUE(client.Connect());
        ASSERT_TRUE(PumpUntil([&] { return seen.connects > 0 || !seen.errors.empty(); }));
        if (c.connects) {
            EXPECT_TRUE(seen.errors.empty()) << seen.errors[0];
            ASSERT_TRUE(client.Emit("cs_level_log", {{"level", 9}}));
            ASSERT_TRUE(PumpUntil([&] { return !server.Records("cs_level_log").empty(); }));
        } else {
            EXPECT_EQ(seen.connects, 0);
            EXPECT_NE(seen.errors[0].find("TLS handshake"), std::string::npos) << seen.errors[0];
            EXPECT_EQ(client.State(), ConnectionState::Disconnected);
        }
    }
    EXPECT_EQ(server.Records("connect").size(), 1u) << "only the verified client got through";
    std::filesystem::remove_all(dir);
}

// A server that floods (about 100 000 messages a second) must not decide how much the main thread does or
// how much the game holds: at most maxPendingEvents of its messages wait at any time, each drain hands out
// no more than those, the rest is dropped with one warning, and the drop is counted when the connection ends.
TEST(SocketIoClient, AFloodingServerIsHeldToTheBoundOfWaitingMessages) {
    if (std::system("python3 -c '' 2>/dev/null") != 0) GTEST_SKIP() << "python3 is not available";
    LogServerProcess flood;
    ASSERT_TRUE(flood.StartProgram({"python3", "tools/logserver/flood-server.py", "--port", "0"}));
    testsupport::LogCapture logs{engine::LogLevel::Info};  // the network thread's lines too
    engine::MainThreadQueue queue;
    SocketIoClientOptions options;
    // At most 16 messages per drain means at least 32 drains before 500 are handled (31 x 16 =
    // 496), so the bound is checked over many rounds.
    options.maxPendingEvents = 16;
    auto client = std::make_unique<SocketIoClient>(flood.Url(), PostTo(queue), options);
    int handled = 0;
    size_t largestDrain = 0;
    client->OnEvent("sc_client_config", [&](const json& payload) {
        EXPECT_EQ(payload, json({{"logAd", true}}));
        ++handled;
    });
    ASSERT_TRUE(client->Connect());
    const auto deadline = std::chrono::steady_clock::now() + kWait;
    while (handled < 500 && std::chrono::steady_clock::now() < deadline) {
        // Connection changes may come on top of the bounded messages.
        const size_t waiting = queue.Size();
        // The 2 leaves room for the connection changes: with 16 messages the queue may hold up to
        // 18 tasks.
        EXPECT_LE(waiting, options.maxPendingEvents + 2);
        const int before = handled;
        queue.Drain();
        largestDrain = std::max(largestDrain, static_cast<size_t>(handled - before));
        // At about 100 messages a millisecond some 200 arrive during this pause, many more than
        // the 16 that may wait.
        std::this_thread::sleep_for(milliseconds(2));
    }
    EXPECT_GE(handled, 500) << "the messages that fit the bound still arrive";
    EXPECT_LE(largestDrain, options.maxPendingEvents);
    // The dropped total is logged when the connection ends, so Close has to come before the two
    // counts.
    client->Close();
    EXPECT_EQ(logs.Count("the server sends faster than the game handles its messages"), 1);
    EXPECT_EQ(logs.Count("server messages were dropped on this connection"), 1);
}

}  // namespace
}  // namespace engine::net
