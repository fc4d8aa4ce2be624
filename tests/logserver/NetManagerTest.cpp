// The session rules, the device id, reconnections, server messages and the important-message file, over a
// recording connection so every step is under the test's control.
#include <fstream>
#include <sstream>
#include <thread>

#include "adapters/SimulatedPushService.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "logserver/LogClientFixture.h"

namespace logservertest {
namespace {

using game::AccountManager;
using game::LogManager;
using game::NetManager;

// Holds each request until the test answers it, from another thread as a phone platform would.
class HeldAdvertisingId : public game::IAdvertisingId {
public:
    // While set, a request returns false at once and its callback is discarded, so a later
    // AnswerAll has nothing to answer for it.
    bool refuse = false;
    // Accepted requests in the order they came. Tests also read it to see whether the client asked
    // at all.
    std::vector<Callback> pending;
    bool RequestAdvertisingIdentifierAsync(Callback done) override {
        if (refuse) return false;
        pending.push_back(std::move(done));
        return true;
    }
    void AnswerAll(const std::string& id) {
        // Swapping first leaves `pending` empty before a callback runs, so a callback that asked
        // again would add to a fresh list instead of changing the one being looped over.
        std::vector<Callback> callbacks;
        callbacks.swap(pending);
        // The thread borrows `id` and `callbacks` by reference, which holds because join() waits
        // for it before they go out of scope. On return the callbacks have run, but work they
        // handed to the main thread still needs a frame.
        std::thread([&] {
            for (auto& c : callbacks)
                c(id, false, "");
        }).join();
    }
};

// Binary mode keeps the bytes exactly as stored, zero bytes included, so the result can be
// compared with what a test wrote. A file that cannot be opened reads as an empty string.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Parses what is on disk, not the queue in memory. A missing or broken file makes parse throw and
// fails the calling test, so call it where a valid file is expected.
json FileQueue() {
    return json::parse(ReadText(NetManager::ImportantMessagePath()));
}

// The directory order is unspecified, so callers either remove everything returned or check that
// there is one entry before using it.
std::vector<std::filesystem::path> MovedAside(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> out;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.path().filename().string().starts_with("ImportantMessage.corrupt"))
            out.push_back(entry.path());
    return out;
}

// Difficulty, the third argument and status are fixed, so a test tells its messages apart by level
// alone.
void LogLevelNow(int level) {
    LogManager::LogLevel(level, game::LevelDifficulty::Normal, 10, game::PassLevelStatus::Pass);
}

class NetManagerTest : public LogClientTest {};

/// Stands in for the log-server client a server message came from.
class RecordingClient : public game::ILogSender {
public:
    // Event name and JSON as they were at the moment of the call; the importance flag is not
    // recorded.
    std::vector<std::pair<std::string, json>> sent;
    int sessionsStarted = 0;
    void Send(const game::CSMessage& message, bool) override {
        sent.emplace_back(message.GetEvent(), message.ToJson());
    }
    void OnSessionStarted() override { ++sessionsStarted; }
};

// The reactions are called directly with a client of the test's own and no run is started. If a
// reaction used NetManager::Instance() instead of its argument, the recorder would stay empty and
// the checks would fail.
TEST_F(NetManagerTest, ServerReactionsAnswerThroughTheClientTheMessageCameFrom) {
    RecordingClient client;
    game::SCInitSession opened;
    opened.code = 12;
    opened.OnData(client);
    EXPECT_EQ(AccountManager::Instance().Code(), 12);
    EXPECT_EQ(client.sessionsStarted, 1);

    // topicName is left unset. The refusal must be sent from inside OnData, because no frame runs
    // before the check.
    game::SCSubscribeTopic nameless;
    nameless.subscribe = true;
    nameless.OnData(client);
    ASSERT_EQ(client.sent.size(), 1u);
    EXPECT_EQ(client.sent[0].first, "cs_subscribe_topic_rsp");
    EXPECT_EQ(client.sent[0].second["success"], false);
    EXPECT_FALSE(NetManager::Instance().IsOnline()) << "the run's own client was not involved";
}

// Follows three level messages: 1 before the connect, 2 after the connect but before the session,
// 3 once the session is open. The first two each log the warning and are lost.
TEST_F(NetManagerTest, LevelLogBetweenConnectAndSessionIsDroppedWhileTheSessionOpeningGoesOut) {
    // With the id known beforehand, the connect can send the session opening at once instead of
    // waiting for an identifier.
    AccountManager::Instance().SetDeviceId("device-1");
    StartFake();
    LogLevelNow(1);  // not even connected
    Connect();
    EXPECT_EQ(SentNames(), std::vector<std::string>{"cs_init_session"});
    LogLevelNow(2);
    EXPECT_FALSE(NetManager::Instance().IsOnline());
    EXPECT_EQ(SentNames(), std::vector<std::string>{"cs_init_session"});
    EXPECT_EQ(log.CountAt(engine::LogLevel::Warning, "<color=#0092cc>NimbusSDK: Not online</color>"), 2);

    // The server's answer, not the socket, turns the client online. The code it carries also goes
    // to the preferences, where -1 is this check's value for a missing key.
    OpenSession(1234);
    EXPECT_TRUE(NetManager::Instance().IsOnline());
    EXPECT_EQ(AccountManager::Instance().Code(), 1234);
    EXPECT_EQ(engine::Preferences::Shared().GetInt(AccountManager::kCodeKey, -1), 1234);
    LogLevelNow(3);
    // One message with level 3 shows that 1 and 2 were dropped for good and not held back until
    // the session opened.
    const auto levels = Sent("cs_level_log");
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0]["level"], 3);
    EXPECT_TRUE(log.Contains("session online"));
}

TEST_F(NetManagerTest, TheSessionOpeningDescribesTheDeviceAndTheAccount) {
    // Set before the connect, because the message is built then and reads the size of that moment.
    engine::Screen::SetSize({720, 1280});
    AccountManager::Instance().SetDeviceId("device-1");
    AccountManager::Instance().SetFcmToken("push-token");
    StartFake();
    Connect();
    const auto sessions = Sent("cs_init_session");
    ASSERT_EQ(sessions.size(), 1u);
    const json& m = sessions[0];
    // No server has given this account a code yet, and -1 says so.
    EXPECT_EQ(m["code"], -1);
    EXPECT_EQ(m["gameId"], engine::Application::identifier());
    EXPECT_EQ(m["deviceId"], "device-1");
    EXPECT_EQ(m["platform"], "android");
    EXPECT_EQ(m["appVersion"], engine::Application::version());
    EXPECT_EQ(m["fcmToken"], "push-token");
    EXPECT_EQ(m["screenWidth"], 720);
    EXPECT_EQ(m["screenHeight"], 1280);
    EXPECT_FALSE(m["deviceName"].get<std::string>().empty());
    EXPECT_FALSE(m["deviceOS"].get<std::string>().empty());
    EXPECT_FALSE(m["deviceModel"].get<std::string>().empty());
    EXPECT_GT(m["systemMemorySize"].get<int>(), 0);
    // Reconnections carry the namespace as the session parameter.
    EXPECT_EQ(connection->query["session"], "/");
    engine::Screen::SetSize({1080, 1920});
}

// Three starts in one test: the identifier arrives after the socket opens, before it opens, and
// from the preferences. The parts depend on their order, since the third reads the id that the
// second one stored.
TEST_F(NetManagerTest, FirstStartOpensTheSessionWhenTheIdentifierArrivesOrOnTheNextConnect) {
    HeldAdvertisingId source;
    // Registered before StartFake so that the start-up finds this source; after each Relaunch it
    // has to be registered again.
    game::ServicesHolder::AddToScene({.advertisingId = &source});

    // The identifier comes while the socket is open: the session opens then, once, though two parts of the
    // start-up asked for it.
    StartFake();
    // A second request beside the one made by the start-up. It must not lead to a second session
    // opening.
    NetManager::Instance().RequestDeviceId(false);
    Connect();
    EXPECT_TRUE(Sent("cs_init_session").empty());
    // The callback runs on another thread while the socket is open, yet nothing may be sent until
    // the next frame handles the answer.
    source.AnswerAll("ad-id-1");
    EXPECT_TRUE(Sent("cs_init_session").empty()) << "the answer waits for the main thread";
    Frames(1);
    ASSERT_EQ(Sent("cs_init_session").size(), 1u);
    EXPECT_EQ(Sent("cs_init_session")[0]["deviceId"], "ad-id-1");
    EXPECT_EQ(AccountManager::Instance().DeviceId(), "ad-id-1");

    // The identifier comes before the socket opens: the connect sends the session opening.
    Relaunch();
    // Relaunch keeps the stored preferences, so without this the id ad-id-1 would still be known
    // and no request would be made.
    engine::Preferences::Shared().DeleteAll();
    game::ServicesHolder::AddToScene({.advertisingId = &source});
    StartFake();
    source.AnswerAll("ad-id-2");
    // The frame takes in the identifier, but with no open socket nothing goes out; the later
    // connect has to send the opening.
    Frames(1);
    EXPECT_TRUE(connection->emitted.empty());
    Connect();
    ASSERT_EQ(Sent("cs_init_session").size(), 1u);
    EXPECT_EQ(Sent("cs_init_session")[0]["deviceId"], "ad-id-2");

    // A stored identifier is not asked for again.
    Relaunch();
    game::ServicesHolder::AddToScene({.advertisingId = &source});
    StartFake();
    EXPECT_TRUE(source.pending.empty());
    Connect();
    EXPECT_EQ(Sent("cs_init_session")[0]["deviceId"], "ad-id-2");
}

TEST_F(NetManagerTest, TheConnectionClosesWithItsRun) {
    StartFake();
    Connect();
    // Destroys the run while the test still holds `connection`, so the closed flag can be read
    // afterwards.
    engine.reset();  // no starter asked for it: the run's client closes its own connection
    EXPECT_TRUE(connection->closed);
}

TEST_F(NetManagerTest, APlatformWithoutAnIdentifierOpensTheSessionAsUnsupported) {
    HeldAdvertisingId source;
    // Must be set before StartFake, whose request is the one to be refused. The literal
    // "UnSupported" then becomes the device id, so the session can open without an identifier.
    source.refuse = true;
    game::ServicesHolder::AddToScene({.advertisingId = &source});
    StartFake();
    EXPECT_EQ(AccountManager::Instance().DeviceId(), "UnSupported");
    Connect();
    ASSERT_EQ(Sent("cs_init_session").size(), 1u);
    EXPECT_EQ(Sent("cs_init_session")[0]["deviceId"], "UnSupported");

    // Neither a refusal nor an empty answer overwrites an identifier that is already known.
    AccountManager::Instance().SetDeviceId("real-id");
    // First the refusal, then an accepted request answered with an empty id. These are separate
    // paths, and each could replace the known id with the fallback.
    NetManager::Instance().RequestDeviceId(false);
    EXPECT_EQ(AccountManager::Instance().DeviceId(), "real-id");
    source.refuse = false;
    NetManager::Instance().RequestDeviceId(false);
    source.AnswerAll("");
    Frames(1);
    EXPECT_EQ(AccountManager::Instance().DeviceId(), "real-id");
}

// Walks through a lost connection by calling the client's handlers by hand, with the transport
// flag set separately. This reaches the moments in which the transport and the client's own state
// disagree.
TEST_F(NetManagerTest, AfterReconnectingTheSessionIsOfflineUntilTheServerAnswersAgain) {
    GoOnline();
    NetManager& net = NetManager::Instance();
    // The transport goes down first and the client hears of it afterwards.
    connection->open = false;
    net.OnDisconnect("transport close");
    EXPECT_FALSE(net.IsOnline());
    net.OnReconnecting(1);
    // The transport may be connected already while the main thread has not heard of it: not online.
    connection->open = true;
    EXPECT_FALSE(net.IsOnline());
    net.OnServerConnect("/");
    // One opening from GoOnline and one from this reconnect: an earlier session does not carry
    // over to a new connection.
    EXPECT_EQ(Sent("cs_init_session").size(), 2u);
    EXPECT_FALSE(net.IsOnline());
    // Sent between the connect and the server's answer, so it is dropped. After the session opens
    // the list holds level 5 alone.
    LogLevelNow(4);
    EXPECT_TRUE(Sent("cs_level_log").empty());
    OpenSession();
    EXPECT_TRUE(net.IsOnline());
    LogLevelNow(5);
    ASSERT_EQ(Sent("cs_level_log").size(), 1u);
    EXPECT_EQ(Sent("cs_level_log")[0]["level"], 5);

    // Shutdown is called while online, so both the closed connection and the offline state are its
    // doing.
    net.Shutdown();
    EXPECT_TRUE(connection->closed);
    EXPECT_FALSE(net.IsOnline());
}

TEST_F(NetManagerTest, AnImportantMessageWaitsInTheFileAndGoesOutWithTheNextSession) {
    AccountManager::Instance().SetDeviceId("device-1");
    StartFake();
    game::CSLevelLog message;
    message.level = 42;
    // The true marks the message as important: with no connection it is written to the file during
    // this call instead of being dropped.
    NetManager::Instance().Send(message, true);
    EXPECT_TRUE(connection->emitted.empty());
    const json file = FileQueue();
    ASSERT_EQ(file["messages"].size(), 1u);
    // Each entry pairs the class name with the message's fields, so that a later process can
    // rebuild the right type from text.
    EXPECT_EQ(file["messages"][0]["class"], "CSLevelLog");
    EXPECT_EQ(file["messages"][0]["data"]["level"], 42);

    // A new process: nothing in memory, the file is all there is.
    Relaunch();
    StartFake();
    Connect();
    OpenSession();
    const auto levels = Sent("cs_level_log");
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0]["level"], 42);
    // The message keeps the time it was created with; it is not stamped again when it is finally
    // sent.
    EXPECT_EQ(levels[0]["clientTime"], message.clientTime);
    // Once sent, the queue is saved as an empty list. The file stays and remains valid JSON.
    EXPECT_EQ(FileQueue(), (json{{"messages", json::array()}}));
    EXPECT_EQ(NetManager::Instance().QueuedCount(), 0u);
}

// Opening a session sends the queue, and a message leaves it only when the connection accepts it.
// Levels 1 to 3 are queued offline and 4 while online, and the order must survive a failed
// attempt.
TEST_F(NetManagerTest, QueuedMessagesStayWhenTheConnectionRefusesThemAndKeepTheirOrder) {
    AccountManager::Instance().SetDeviceId("device-1");
    StartFake();
    for (int level : {1, 2, 3}) {
        game::CSLevelLog message;
        message.level = level;
        NetManager::Instance().Send(message, true);
    }
    Connect();
    // Switched off after the connect, so the session opening has gone out already and only the
    // queued messages are refused.
    connection->emitSucceeds = false;
    OpenSession();
    EXPECT_EQ(FileQueue()["messages"].size(), 3u);

    // While online, an important message the connection drops joins the queue instead of being lost.
    game::CSLevelLog late;
    late.level = 4;
    NetManager::Instance().Send(late, true);
    EXPECT_EQ(FileQueue()["messages"].size(), 4u);

    connection->emitSucceeds = true;
    // A second answer from the server starts another attempt on the same connection, without a
    // reconnect.
    OpenSession();
    std::vector<int> levels;
    for (const auto& m : Sent("cs_level_log"))
        levels.push_back(m["level"]);
    EXPECT_EQ(levels, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_TRUE(FileQueue()["messages"].empty());
}

// One broken file. `kept` is how many of its messages still load, so after the test adds one of
// its own the queue holds kept + 1.
struct CorruptCase {
    const char* what;
    std::string bytes;
    size_t kept;  // messages still readable
};

// For each kind of damage: one error line, the original bytes moved aside, readable messages kept,
// and a new message still stored and sent. With one good and one broken entry, the queue holds 2
// messages, a level log and a resource log.
TEST_F(NetManagerTest, ACorruptFileIsLoggedMovedAsideAndTheGameGoesOn) {
    const json good = {{"class", "CSLevelLog"}, {"data", {{"level", 8}, {"clientTime", 5}}}};
    const CorruptCase cases[] = {
        {"not JSON", "{\"messages\": [", 0},
        {"not UTF-8", std::string("\xff\xfe\x00\x01", 4), 0},
        {"an array", "[]", 0},
        {"messages not a list", R"({"messages": 5})", 0},
        {"unknown class", json{{"messages", {{{"class", "CSNoSuchLog"}, {"data", json::object()}}}}}.dump(),
         0},
        {"field of the wrong type",
         json{{"messages", {{{"class", "CSLevelLog"}, {"data", {{"level", "eight"}}}}}}}.dump(), 0},
        {"one good, one broken", json{{"messages", {good, {{"class", 3}}}}}.dump(), 1},
    };
    AccountManager::Instance().SetDeviceId("device-1");
    for (const CorruptCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops the previous case's queue from memory, so the client has to read the file written
        // below.
        Relaunch();
        // Files moved aside by the previous case are removed, so the one found later belongs to
        // this case.
        for (const auto& moved : MovedAside(dir))
            std::filesystem::remove(moved);
        ASSERT_TRUE(engine::AtomicFile::Write(NetManager::ImportantMessagePath(), c.bytes));
        // The log carries lines over from earlier cases, so the difference is checked and not the
        // total.
        const int errorsBefore = log.CountAt(engine::LogLevel::Error, "Error read file");
        StartFake();

        // A different class from the good entry, so the test's own message and the recovered one
        // can be counted separately after sending.
        game::CSResourceLog message;
        message.itemType = "support";
        NetManager::Instance().Send(message, true);
        EXPECT_EQ(log.CountAt(engine::LogLevel::Error, "Error read file") - errorsBefore, 1);
        const auto moved = MovedAside(dir);
        ASSERT_EQ(moved.size(), 1u);
        EXPECT_EQ(ReadText(moved[0]), c.bytes) << "the broken bytes are kept for a look";
        EXPECT_EQ(FileQueue()["messages"].size(), c.kept + 1);

        Connect();
        OpenSession();
        EXPECT_EQ(Sent("cs_resource_log").size(), 1u);
        EXPECT_EQ(Sent("cs_level_log").size(), c.kept);
        EXPECT_TRUE(FileQueue()["messages"].empty());
    }
}

// A file written without the cap (an older build, a hand edit) must not be re-sent whole: the next session
// gets its newest messages, up to the cap, and one warning says how many older ones were dropped.
TEST_F(NetManagerTest, AFileOfMoreMessagesThanTheCapSendsOnlyTheNewest) {
    const size_t cap = NetManager::kMaxImportantMessages;
    // Exactly the cap, one more, and far more. Each level equals its index, so with cap + 1
    // stored, level 0 is dropped and levels 1 to cap are sent.
    for (const size_t stored : {cap, cap + 1, 4 * cap}) {
        SCOPED_TRACE(stored);
        Relaunch();
        json messages = json::array();
        for (size_t i = 0; i < stored; ++i)
            messages.push_back({{"class", "CSLevelLog"}, {"data", {{"level", i}, {"clientTime", i}}}});
        ASSERT_TRUE(engine::AtomicFile::Write(NetManager::ImportantMessagePath(),
                                              json{{"messages", messages}}.dump()));
        const int warningsBefore = log.Count("important messages; the oldest");
        AccountManager::Instance().SetDeviceId("device-1");
        StartFake();
        Connect();
        OpenSession();
        const auto levels = Sent("cs_level_log");
        ASSERT_EQ(levels.size(), cap);
        EXPECT_EQ(levels.front()["level"], stored - cap) << "the newest, oldest first";
        EXPECT_EQ(levels.back()["level"], stored - 1);
        // A file of exactly the cap loses nothing and gives no warning; above it there is one
        // warning for the file, not one per dropped message.
        EXPECT_EQ(log.Count("important messages; the oldest") - warningsBefore, stored > cap ? 1 : 0);
        EXPECT_TRUE(MovedAside(dir).empty()) << "a long file is not a broken one";
    }
}

TEST_F(NetManagerTest, AFileThatCannotBeWrittenLeavesTheQueueInMemory) {
    // A folder where the file should be: reading and writing it both fail.
    std::filesystem::create_directories(NetManager::ImportantMessagePath());
    AccountManager::Instance().SetDeviceId("device-1");
    StartFake();
    game::CSLevelLog message;
    message.level = 9;
    NetManager::Instance().Send(message, true);
    // A lower bound, because reading and writing can each log a failure.
    EXPECT_GE(log.CountAt(engine::LogLevel::Error, "Exception caught in process"), 1);
    // The failed save must not lose the message. The session below sends it from memory, as the
    // file never existed.
    EXPECT_EQ(NetManager::Instance().QueuedCount(), 1u);
    Connect();
    OpenSession();
    ASSERT_EQ(Sent("cs_level_log").size(), 1u);
    EXPECT_EQ(Sent("cs_level_log")[0]["level"], 9);
}

// One request by the server and the answer expected. Without a topic the field is left out of the
// request, and the answer must carry null in its place.
struct TopicCase {
    bool subscribe;
    std::optional<std::string> topic;
    bool fails;
    const char* errorLine;  // nullptr: none expected
};

TEST_F(NetManagerTest, TopicRequestsOfTheServerAreCarriedOutAndAnswered) {
    game::SimulatedPushService push;
    game::ServicesHolder::AddToScene({.push = &push});
    // Makes both subscribing to and unsubscribing from this topic fail, which covers the two error
    // lines.
    push.SetTopicResult("blocked", game::SimulatedPushService::Failure("permission denied"));
    GoOnline();
    // The order matters for news_en: it is subscribed first and unsubscribed next, so the final
    // check finds it gone.
    const TopicCase cases[] = {
        {true, "news_en", false, nullptr},
        {false, "news_en", false, nullptr},
        {true, "blocked", true, "Subscribe Error: "},
        {false, "blocked", true, "Unsubscribe Error: "},
        {true, std::nullopt, true, "Subscribe Error: "},
    };
    for (const TopicCase& c : cases) {
        SCOPED_TRACE(c.topic.value_or("(none)") + (c.subscribe ? " subscribe" : " unsubscribe"));
        // Clears the session opening and earlier answers, so exactly one answer must come from
        // this request.
        connection->emitted.clear();
        const int errorsBefore = c.errorLine ? log.CountAt(engine::LogLevel::Error, c.errorLine) : 0;
        json request = {{"subscribe", c.subscribe}};
        if (c.topic) request["topicName"] = *c.topic;
        ServerSays("sc_subscribe_topic", request);
        Frames(2);  // the push service's answer comes back through the main-thread queue
        const auto answers = Sent("cs_subscribe_topic_rsp");
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0]["topicName"], c.topic ? json(*c.topic) : json());
        EXPECT_EQ(answers[0]["subscribe"], c.subscribe);
        EXPECT_EQ(answers[0]["success"], !c.fails);
        if (c.errorLine) {
            EXPECT_EQ(log.CountAt(engine::LogLevel::Error, c.errorLine) - errorsBefore, 1);
        }
    }
    EXPECT_EQ(push.Topics().count("news_en"), 0u) << "subscribed, then unsubscribed";
}

TEST_F(NetManagerTest, ServerRemoteConfigBecomesTheStoredServerRecord) {
    GoOnline();
    // The record gives the base values and mapKeyValue overrides single fields by name. The result
    // combines both: 2.5 from the record and false from the map.
    ServerSays("sc_remote_config", {{"remoteConfigData", {{"coinUpdateLevelBase", 2.5}}},
                                    {"mapKeyValue", {{"isActiveTransform", false}}}});
    Relaunch();  // read back from the stored preferences
    const game::RemoteConfigData stored = game::RemoteConfigManager::Config();
    EXPECT_FLOAT_EQ(stored.coinUpdateLevelBase, 2.5f);
    EXPECT_FALSE(stored.isActiveTransform);

    // Without the record object the defaults are the base the values are filled into.
    GoOnline();
    // The whole number 4 is accepted for a float field. isActiveTransform is true again, so the
    // false stored before was not used as the base.
    ServerSays("sc_remote_config", {{"mapKeyValue", {{"coinUpdateLevelBase", 4}}}});
    EXPECT_FLOAT_EQ(game::RemoteConfigManager::Config().coinUpdateLevelBase, 4.0f);
    EXPECT_TRUE(game::RemoteConfigManager::Config().isActiveTransform);
}

// Covers wrong types, a wrong outer shape, null, a fractional code and an unknown event. A
// rejected message must be dropped whole: no session, no account code, no changed log setting.
TEST_F(NetManagerTest, MalformedServerMessagesAreLoggedAndChangeNothing) {
    AccountManager::Instance().SetDeviceId("device-1");
    StartFake();
    Connect();
    const std::pair<const char*, json> cases[] = {
        {"sc_init_session", {{"code", "1000"}}},
        {"sc_init_session", json::array({"sc_init_session", {{"code", 5}}})},
        {"sc_init_session", nullptr},
        {"sc_init_session", {{"code", 1.5}}},
        {"sc_client_config", {{"logLevel", 0}}},
        {"sc_subscribe_topic", {{"topicName", {{"nested", true}}}}},
        {"sc_ad_log", "just text"},
        {"sc_remote_config", {{"remoteConfigData", "text"}, {"mapKeyValue", json::array({1, 2})}}},
        {"sc_no_such_event", {{"code", 5}}},
    };
    for (const auto& [event, payload] : cases) {
        SCOPED_TRACE(std::string(event) + " " + payload.dump());
        ServerSays(event, payload);
        EXPECT_FALSE(NetManager::Instance().IsOnline());
        EXPECT_EQ(AccountManager::Instance().Code(), -1);
        // The logLevel of 0 in one payload must not be taken as false.
        EXPECT_TRUE(game::LogConfig::Current().LogLevel);
    }
    EXPECT_GE(log.CountAt(engine::LogLevel::Warning, "from the log server ignored"), 7);
    // The malformed topic request gets no answer either, not even a refusal.
    EXPECT_EQ(SentNames(), std::vector<std::string>{"cs_init_session"});
    // The connection still works: a proper answer opens the session.
    OpenSession(77);
    EXPECT_TRUE(NetManager::Instance().IsOnline());
}

// Looks for the complete values in every log line after a connect, while the message to the server
// must still carry the token uncut.
TEST_F(NetManagerTest, TheDebugLogNeverHoldsTheWholeTokenOrDeviceId) {
    const std::string deviceId = "a1b2c3d4-e5f6-4711-8899-aabbccddeeff";
    const std::string token = "fcm:APA91bHPRgkF-very-long-push-token-0123456789";
    AccountManager::Instance().SetDeviceId(deviceId);
    AccountManager::Instance().SetFcmToken(token);
    StartFake();
    Connect();
    ASSERT_EQ(Sent("cs_init_session").size(), 1u);
    EXPECT_EQ(Sent("cs_init_session")[0]["fcmToken"], token) << "the server gets it whole";
    for (const std::string& line : log.Lines()) {
        EXPECT_EQ(line.find(token), std::string::npos) << line;
        EXPECT_EQ(line.find(deviceId), std::string::npos) << line;
    }
    // Shows that the session message was logged at all; without this the loop above would also
    // pass on an empty log.
    EXPECT_TRUE(log.Contains("CSInitSession"));
}

}  // namespace
}  // namespace logservertest
