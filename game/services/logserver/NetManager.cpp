#include "game/services/logserver/NetManager.h"

#include <algorithm>
#include <ctime>
#include <exception>
#include <utility>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/net/BoundedJson.h"
#include "engine/platform/Application.h"
#include "engine/platform/AtomicFile.h"
#include "game/core/GameContext.h"
#include "game/services/ServicesHolder.h"
#include "game/services/logserver/AccountManager.h"
#include "game/services/logserver/CoreEvents.h"
#include "game/services/notifications/Notification.h"

namespace game {
namespace {

// Important-message file: {"messages":[{"class":"CSLevelLog","data":{...}}, ...]}.
constexpr const char* kMessagesKey = "messages";
constexpr const char* kClassKey = "class";
constexpr const char* kDataKey = "data";
// A file with more broken entries than this is described by its first few.
constexpr int kProblemsListed = 3;

// Text and milliseconds come from the same clock reading, so they cannot fall on different sides
// of a second. The milliseconds are padded to three digits: 7 ms past the second ends in ".007".
std::string LocalTimeText() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[40];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    char withMillis[48];
    std::snprintf(withMillis, sizeof withMillis, "%s.%03d", text, static_cast<int>(millis));
    return withMillis;
}

}  // namespace

// The game's connection: the Socket.IO client, with every handler forwarding to NetManager.
class NetManager::SocketIoConnection final : public ILogConnection {
public:
    // The main-thread queue is captured by reference, so it must outlive the client. Client tasks
    // are posted to it, which is how the handlers below reach NetManager on the main thread. The
    // query is built once here, so the account code in it is the one known at construction.
    SocketIoConnection(const std::string& uri, engine::MainThreadQueue& mainThread,
                       const std::vector<std::string>& serverEvents)
        : client_(
              uri, [&mainThread](std::function<void()> task) { mainThread.Post(std::move(task)); },
              ConnectionOptions(BuildQuery())) {
        // Handlers are registered before the first attempt, so no event can arrive unheard.
        client_.OnConnect(
            [](const std::string&) { NetManager::Instance().OnServerConnect(std::string(kNamespace)); });
        client_.OnDisconnect([](const std::string& reason) { NetManager::Instance().OnDisconnect(reason); });
        client_.OnError([](const std::string& message) { NetManager::Instance().OnError(message); });
        client_.OnReconnecting([](int attempt) { NetManager::Instance().OnReconnecting(attempt); });
        client_.OnReconnect([](int attempts) { NetManager::Instance().OnReconnect(attempts); });
        // The handler captures its own copy of the event name, because the vector it comes from is
        // a local of Start and is gone before events arrive.
        for (const std::string& event : serverEvents)
            client_.OnEvent(event, [event](const nlohmann::json& payload) {
                NetManager::Instance().OnServerEvent(event, payload);
            });
    }

    void Open() override { client_.Connect(); }
    bool IsOpen() const override { return client_.IsConnected(); }
    bool Emit(const std::string& event, const nlohmann::json& payload) override {
        return client_.Emit(event, payload);
    }
    void SetQueryParam(const std::string& key, const std::string& value) override {
        client_.SetQueryParam(key, value);
    }
    void Close() override { client_.Close(); }

private:
    engine::net::SocketIoClient client_;
};

// May be null, which RequestDeviceId treats like a refused request.
IAdvertisingId* NetManager::AdvertisingId() {
    return ServicesHolder::Current().advertisingId;
}

NetManager& NetManager::Instance() {
    return GameContext<NetManager>();
}

NetManager::~NetManager() {
    Shutdown();
}

std::vector<engine::net::QueryParam> NetManager::BuildQuery() {
    return {
        {"version", engine::Application::version()},
        {"platform", "android"},
        {"timezone", std::to_string(Notification::HoursOf(Notification::LocalUtcOffset()))},
        {"language", engine::Application::systemLanguage()},
        {"code", std::to_string(AccountManager::Instance().Code())},
    };
}

engine::net::SocketIoClientOptions NetManager::ConnectionOptions(std::vector<engine::net::QueryParam> query) {
    engine::net::SocketIoClientOptions options;
    options.query = std::move(query);
    options.reconnection = true;
    options.backoff.base = std::chrono::milliseconds(1000);
    options.backoff.max = std::chrono::milliseconds(5000);
    options.backoff.randomizationFactor = 0.5;
    options.connectTimeout = std::chrono::milliseconds(20000);
    return options;
}

// Each server class is instantiated briefly just to ask for its event name. The names are needed
// before the connection exists, since its constructor registers one handler per event.
void NetManager::Start(const std::string& uri) {
    if (!engine::Engine::Exists()) {
        engine::Log::Error("NetManager: cannot connect without a running engine");
        return;
    }
    std::vector<std::string> events;
    for (const auto& factory : SCMessage::Factories())
        events.emplace_back(factory()->GetEvent());
    // The new connection is constructed before the other overload shuts down the old one. The two
    // do not overlap on the network, as Open is called after that shutdown.
    Start(std::make_unique<SocketIoConnection>(uri, engine::Engine::Get().MainThread(), events), uri);
}

// The order matters: the old connection and its flags go first, the event table is filled next,
// and Open comes after connection_ is set, because the handlers look up the table and use
// connection_.
void NetManager::Start(std::unique_ptr<ILogConnection> connection, const std::string& uri) {
    Shutdown();
    uri_ = uri;
    ++generation_;
    // One instance of each server class tells which event it answers.
    serverMessages_.clear();
    // emplace keeps the first factory if two classes name the same event.
    for (const auto& factory : SCMessage::Factories())
        serverMessages_.emplace(std::string(factory()->GetEvent()), factory);
    connection_ = std::move(connection);
    connection_->Open();
    // If the request is refused, the fallback id is stored within this call. With the connect
    // event still to come, the opening is then left to OnServerConnect, which finds a device id in
    // place.
    if (!AccountManager::Instance().DeviceId()) RequestDeviceId(true);
}

// Can be called repeatedly or before any Start: without a connection it just resets the flags and
// raises the generation, which makes pending identifier answers stale. The important messages in
// memory are left alone.
void NetManager::Shutdown() {
    if (connection_) {
        // Closed before it is released: the close joins the network thread, so no handler runs later.
        connection_->Close();
        connection_.reset();
        engine::Log::Info("NetManager: log server connection closed");
    }
    ++generation_;
    socketOpen_ = false;
    isSessionStarted_ = false;
    sessionOpeningSent_ = false;
}

// Both views must agree: the events handled so far say the socket is open, and the transport has
// not closed it since. Checking the transport catches a loss whose disconnect event is still
// waiting in the queue.
bool NetManager::SocketOpen() const {
    return connection_ && socketOpen_ && connection_->IsOpen();
}

// OnDisconnect leaves isSessionStarted_ set, so after a loss it is the socket check that makes
// this false until OnReconnecting clears the session flag.
bool NetManager::IsOnline() const {
    return isSessionStarted_ && SocketOpen();
}

// False means either that there is no connection or that it refused the event; callers treat the
// two alike.
bool NetManager::Emit(std::string_view eventConst, const nlohmann::json& payload) {
    return connection_ && connection_->Emit(std::string(eventConst), payload);
}

template <class Message>
void NetManager::LogMessage(const Message& message) {
    engine::Log::Info(LocalTimeText());
    engine::Log::Info(message.ClassName());
    engine::Log::Info(message.DebugText());
}

void NetManager::Send(const CSMessage& message, bool isImportant) {
    Send(message.GetEvent(), message, isImportant);
}

void NetManager::Send(std::string_view eventConst, const CSMessage& message, bool isImportant) {
    try {
        const nlohmann::json payload = message.ToJson();
        LogMessage(message);
        if (IsOnline()) {
            if (Emit(eventConst, payload)) return;
            // The connection went between the check and the send: an important message must not be lost.
            if (isImportant) {
                ReadFile();
                Enqueue(message);
                WriteToFile();
                return;
            }
            engine::Log::Warning("NetManager: \"" + std::string(eventConst) + "\" dropped by the connection");
            return;
        }
        if (isImportant) {
            ReadFile();
            Enqueue(message);
            WriteToFile();
            return;
        }
        if (eventConst == CoreEvents::CS_INIT_SESSION) {
            if (SocketOpen()) Emit(eventConst, payload);
            return;
        }
        engine::Log::Warning(kNotOnlineWarning);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Send --- Exception: ") + e.what());
    }
}

// A clone is stored because the caller keeps its message and the queue outlives the call. Adding
// to a full queue makes 501 entries, so the front one, the oldest, is removed and 500 remain.
void NetManager::Enqueue(const CSMessage& message) {
    queueImportantMessage_.push_back(message.Clone());
    if (queueImportantMessage_.size() > kMaxImportantMessages) {
        engine::Log::Warning("NetManager: more than " + std::to_string(kMaxImportantMessages) +
                             " important messages wait for the log server; the oldest is dropped");
        queueImportantMessage_.pop_front();
    }
}

void NetManager::PushQueue() {
    ReadFile();
    size_t sent = 0;
    while (!queueImportantMessage_.empty() && IsOnline()) {
        const CSMessage& message = *queueImportantMessage_.front();
        const nlohmann::json payload = message.ToJson();
        LogMessage(message);
        // A message leaves the queue only once the connection took it.
        if (!Emit(message.GetEvent(), payload)) break;
        queueImportantMessage_.pop_front();
        ++sent;
    }
    if (sent > 0)
        engine::Log::Info("NetManager: sent " + std::to_string(sent) + " queued important messages");
    if (!queueImportantMessage_.empty())
        engine::Log::Warning("NetManager: " + std::to_string(queueImportantMessage_.size()) +
                             " important messages stay queued for the next session");
    WriteToFile();
}

std::filesystem::path NetManager::ImportantMessagePath() {
    const std::filesystem::path& dir = engine::Application::persistentDataPath();
    if (dir.empty()) return {};
    return dir / kImportantMessageFile;
}

// With no data folder, or a file that is missing, unreadable or empty, it returns early and the
// queue in memory stays. Otherwise the queue is replaced by what was decoded, which may be
// nothing.
void NetManager::ReadFile() {
    const std::filesystem::path path = ImportantMessagePath();
    if (path.empty()) return;
    const engine::ReadResult read = engine::AtomicFile::Read(path);
    if (read.status == engine::ReadResult::Status::Missing) return;
    if (read.status == engine::ReadResult::Status::Failed) {
        engine::Log::Error("Error read file: " + read.error + "; the queue in memory stays");
        return;
    }
    if (read.bytes.empty()) return;

    std::deque<std::unique_ptr<CSMessage>> loaded;
    std::vector<std::string> problems;
    // `messages` points into this parsed value, which therefore has to live until the loop has
    // finished.
    auto parsed = engine::net::BoundedJson::Parse(read.bytes);
    const nlohmann::json* messages = nullptr;
    if (!parsed) {
        problems.push_back("not JSON (" + parsed.Error() + ")");
    } else if (!parsed.Value().is_object() || !parsed.Value().contains(kMessagesKey) ||
               !parsed.Value()[kMessagesKey].is_array()) {
        problems.push_back("no \"messages\" array");
    } else {
        messages = &parsed.Value()[kMessagesKey];
    }
    size_t skipped = 0;
    if (messages) {
        // Newest last: read from the end, and leave what lies beyond the cap unread (an old build did not
        // apply it, and a file of any length must not be re-sent whole).
        size_t i = messages->size();
        // Only decoded entries count towards the cap; broken ones do not. After the loop, i is the
        // number of entries left unread: with 502 good entries, indexes 501 down to 2 are loaded
        // and i ends at 2, so the oldest 2 are dropped.
        for (; i > 0 && loaded.size() < kMaxImportantMessages; --i) {
            const nlohmann::json& entry = (*messages)[i - 1];
            std::string problem;
            std::unique_ptr<CSMessage> message;
            // Each test relies on the ones before it: the class name must be a string before it is
            // fetched, and Create must succeed before FromJson is called on the result. The
            // assignment inside the second condition is intended.
            if (!entry.is_object() || !entry.contains(kClassKey) || !entry[kClassKey].is_string()) {
                problem = "no class name";
            } else if (!(message = CSMessage::Create(entry[kClassKey].get<std::string>()))) {
                problem = "unknown class \"" + entry[kClassKey].get<std::string>() + "\"";
            } else if (!entry.contains(kDataKey)) {
                problem = "no data";
            } else if (!message->FromJson(entry[kDataKey], problem)) {
                // `problem` says which member was wrong
            } else {
                // The walk goes from newest to oldest, so adding at the front restores
                // oldest-first order, which PushQueue and the dropping in Enqueue depend on.
                loaded.push_front(std::move(message));
                continue;
            }
            problems.push_back("entry " + std::to_string(i - 1) + ": " + problem);
        }
        skipped = i;
        // Problems were collected from the end of the file; reversing them makes the report list
        // the earliest broken entries first.
        std::reverse(problems.begin(), problems.end());
    }
    if (skipped > 0)
        engine::Log::Warning("NetManager: " + path.string() + " holds more than " +
                             std::to_string(kMaxImportantMessages) + " important messages; the oldest " +
                             std::to_string(skipped) + " are dropped");
    // Exceeding the cap alone does not move the file; a decoding problem does. The decoded
    // messages are then in memory only until the next WriteToFile, which Send and PushQueue both
    // call after reading.
    if (!problems.empty()) {
        std::string what;
        // With 5 problems the text lists 3 and ends in "and 2 more".
        for (size_t i = 0; i < problems.size() && i < static_cast<size_t>(kProblemsListed); ++i)
            what += (i ? "; " : "") + problems[i];
        if (problems.size() > static_cast<size_t>(kProblemsListed))
            what += "; and " + std::to_string(problems.size() - kProblemsListed) + " more";
        // The bytes are kept for a look by hand; the game goes on with what could be read.
        const engine::MoveResult moved = engine::AtomicFile::MoveAside(path);
        engine::Log::Error("Error read file " + path.string() + ": " + what + "; kept " +
                           std::to_string(loaded.size()) + " messages; " +
                           (moved ? "the file was moved to " + moved.movedTo.string()
                                  : "the file could not be moved aside: " + moved.error));
    }
    queueImportantMessage_ = std::move(loaded);
}

void NetManager::WriteToFile() {
    const std::filesystem::path path = ImportantMessagePath();
    if (path.empty()) {
        if (!warnedNoDataFolder_)
            engine::Log::Warning("NetManager: no data folder; important messages are kept in memory only");
        warnedNoDataFolder_ = true;
        return;
    }
    try {
        nlohmann::json messages = nlohmann::json::array();
        for (const auto& message : queueImportantMessage_)
            messages.push_back({{kClassKey, message->ClassName()}, {kDataKey, message->ToJson()}});
        const nlohmann::json file = {{kMessagesKey, std::move(messages)}};
        const engine::IoResult written =
            engine::AtomicFile::Write(path, engine::net::BoundedJson::Dump(file));
        if (!written) engine::Log::Error("Exception caught in process: " + written.error);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Exception caught in process: ") + e.what());
    }
}

// The flag is set before sending so that a device id arriving later on the same connection does
// not cause a second opening.
void NetManager::SendSessionOpening() {
    sessionOpeningSent_ = true;
    Send(CoreEvents::CS_INIT_SESSION, CSInitSession::FromDeviceAndAccount());
}

// socketOpen_ must be set before the opening is sent, because Send checks it. The sent flag is
// cleared because each new connection needs its own opening. If no device id is known yet,
// OnAdvertisingId sends the opening later.
void NetManager::OnServerConnect(const std::string& nsp) {
    socketOpen_ = true;
    sessionOpeningSent_ = false;
    engine::Log::Info("Connected");
    engine::Log::Info(SocketOpen() ? "True" : "False");
    // Later reconnections carry it, so the server can tell them from a first connection.
    if (connection_) connection_->SetQueryParam("session", nsp);
    if (AccountManager::Instance().DeviceId()) SendSessionOpening();
}

void NetManager::OnDisconnect(const std::string& reason) {
    socketOpen_ = false;
    engine::Log::Info("OnDisconnect: " + reason);
}

void NetManager::OnError(const std::string& message) {
    if (serverEntries_.Admit()) engine::Log::Info("OnError: " + message);
}

// The session does not survive a reconnection. Once this is cleared, important messages go to the
// file until the server answers a new opening.
void NetManager::OnReconnecting(int attempt) {
    engine::Log::Info("ReconnectAttempt " + std::to_string(attempt));
    isSessionStarted_ = false;
    socketOpen_ = false;
    engine::Log::Info("Reconnecting");
}

void NetManager::OnReconnect(int attempts) {
    engine::Log::Info("Reconnected after " + std::to_string(attempts) + " attempts");
}

void NetManager::OnServerEvent(const std::string& event, const nlohmann::json& payload) {
    const auto it = serverMessages_.find(event);
    if (it == serverMessages_.end()) return;
    try {
        std::unique_ptr<SCMessage> message = it->second();
        std::string error;
        if (!message->FromJson(payload, error)) {
            if (serverEntries_.Admit())
                engine::Log::Warning("NetManager: \"" + event + "\" from the log server ignored: " + error);
            return;
        }
        if (serverEntries_.Admit()) LogMessage(*message);
        message->OnData(*this);
    } catch (const std::exception& e) {
        if (serverEntries_.Admit())
            engine::Log::Error("NetManager: handling \"" + event + "\" failed: " + e.what());
    }
}

// The flag must be set before PushQueue, whose loop sends nothing while IsOnline is false.
void NetManager::OnSessionStarted() {
    isSessionStarted_ = true;
    engine::Log::Info("Log server session online (account code " +
                      std::to_string(AccountManager::Instance().Code()) + ")");
    PushQueue();
}

// An accepted request is answered later through the callback. No source, a refusal or an exception
// all leave `accepted` false and take the fallback at the end.
void NetManager::RequestDeviceId(bool openSession) {
    IAdvertisingId* source = AdvertisingId();
    bool accepted = false;
    if (source) {
        // A late answer goes nowhere once the engine is gone, and is ignored after a Shutdown or a new Start.
        const engine::MainThreadGate gate =
            engine::Engine::Exists() ? engine::Engine::Get().Gate() : engine::MainThreadGate();
        const uint64_t generation = generation_;
        try {
            accepted = source->RequestAdvertisingIdentifierAsync(
                [gate, generation, openSession](const std::string& id, bool, const std::string& error) {
                    if (!error.empty()) engine::Log::Info("Advertising identifier: " + error);
                    // The generation is compared inside the posted task, so both the comparison
                    // and the account change happen on the main thread. If the request was made at
                    // generation 4 and a Shutdown has since raised it to 5, the answer is ignored.
                    gate.Post([generation, openSession, id] {
                        NetManager& net = NetManager::Instance();
                        if (generation == net.generation_) net.OnAdvertisingId(id, openSession);
                    });
                });
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("Advertising identifier request failed: ") + e.what());
        }
    }
    if (accepted) return;
    // Only the request that opens the session settles for "UnSupported"; a stored identifier is kept.
    if (openSession)
        OnAdvertisingId(std::string(AccountManager::kUnsupportedDeviceId), true);
    else
        engine::Log::Info("The platform provides no advertising identifier");
}

// The id is stored before the opening is sent, since the opening is built from the device and
// account data. When the socket is not open yet, storing is enough: OnServerConnect sends the
// opening. If one has already gone out on this connection, the new id is stored without sending
// another.
void NetManager::OnAdvertisingId(std::string id, bool openSession) {
    AccountManager& account = AccountManager::Instance();
    // An empty identifier would open sessions that the server cannot tell apart: keep the known one, or
    // fall back to "UnSupported".
    if (id.empty()) id = account.DeviceId().value_or(std::string(AccountManager::kUnsupportedDeviceId));
    account.SetDeviceId(id);
    if (openSession && SocketOpen() && !sessionOpeningSent_) SendSessionOpening();
}

}  // namespace game
