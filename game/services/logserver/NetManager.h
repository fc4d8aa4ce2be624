// The one connection to the game's log server: opens the log session, sends client messages, hands server
// messages to their classes, and keeps the messages marked important in a file until a session takes them.
//
// States: not started → connecting → connected (socket open, session not started) → online (the server
// answered "cs_init_session") → back to connected-not-online on each reconnection attempt. Only the
// session opening goes out before the session is online; other messages are then dropped with a warning,
// except important ones, which wait in the "ImportantMessage" file of the data folder.
#pragma once

#include <cstddef>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/net/SocketIoClient.h"
#include "game/services/logserver/IAdvertisingId.h"
#include "game/services/logserver/ILogConnection.h"
#include "game/services/logserver/ILogSender.h"
#include "game/services/logserver/LogMessages.h"

namespace game {

/// Main thread only (the connection delivers its events there).
class NetManager : public ILogSender {
public:
    /// Name of the important-message file in the data folder.
    static constexpr std::string_view kImportantMessageFile = "ImportantMessage";
    /// Important messages kept at most while no session takes them; beyond this the oldest is dropped.
    static constexpr size_t kMaxImportantMessages = 500;
    /// Warning for a message dropped while the session is not online (markup of the debug console).
    static constexpr std::string_view kNotOnlineWarning = "<color=#0092cc>NimbusSDK: Not online</color>";
    /// The namespace this client joins; sent back as the "session" query parameter on reconnections.
    static constexpr std::string_view kNamespace = "/";

    /// This run's client, created on first use; it closes its connection (joining the network thread)
    /// when the run's engine goes, before the engine's main-thread queue does.
    static NetManager& Instance();
    /// One per run: reach it through Instance().
    NetManager() = default;
    ~NetManager();
    NetManager(const NetManager&) = delete;
    NetManager& operator=(const NetManager&) = delete;

    /// The query parameters of the connection address, in order: version, platform, timezone (whole
    /// hours of the local UTC offset), language, code.
    static std::vector<engine::net::QueryParam> BuildQuery();
    /// Web socket only, reconnection forever from 1000 ms growing to 5000 ms with randomisation 0.5,
    /// connect timeout 20000 ms, and `query`.
    static engine::net::SocketIoClientOptions ConnectionOptions(std::vector<engine::net::QueryParam> query);

    /// Connects to `uri` ("ws://host:12244/publish/") on the running engine's main-thread queue and, when
    /// no device id is stored yet, asks for the advertising identifier. A running connection is closed
    /// first. Needs a running engine; call Shutdown() before that engine goes.
    void Start(const std::string& uri);
    /// The same over a given connection (tests); `uri` is only remembered.
    void Start(std::unique_ptr<ILogConnection> connection, const std::string& uri = {});
    /// Closes the connection (bounded: a retry loop or a connect in progress is cancelled) and forgets
    /// the session. The queue of important messages stays in its file.
    void Shutdown();

    /// Sends `message` as event `eventConst` when the session is online. Otherwise: an important message
    /// is added to the file; the session opening is sent if the socket is open; anything else is dropped
    /// with kNotOnlineWarning. Never throws.
    void Send(std::string_view eventConst, const CSMessage& message, bool isImportant = false);
    /// The same under the message's own event name.
    void Send(const CSMessage& message, bool isImportant = false) override;
    /// The server answered the session opening and the socket is open.
    bool IsOnline() const;
    /// Sends every queued important message, oldest first, and rewrites the file with what is left
    /// (messages the connection refused stay queued).
    void PushQueue();
    /// Replaces the queue with the file's contents when the file exists and is not empty: its newest
    /// kMaxImportantMessages, the older ones dropped with one warning. A file that cannot be decoded
    /// (wholly or in part) is logged and moved aside; the decodable messages are kept.
    void ReadFile();
    /// Writes the whole queue to the file atomically; a failure is logged and otherwise ignored.
    void WriteToFile();

    // What the connection reports; main thread.
    /// The namespace `nsp` connected: sends the session opening when the device id is known.
    void OnServerConnect(const std::string& nsp);
    void OnDisconnect(const std::string& reason);
    void OnError(const std::string& message);
    /// A reconnection attempt starts: the session is no longer online.
    void OnReconnecting(int attempt);
    void OnReconnect(int attempts);
    /// A server event with its first argument; names without a message class are ignored, payloads of the
    /// wrong shape are logged and ignored.
    void OnServerEvent(const std::string& event, const nlohmann::json& payload);
    /// Called by "sc_init_session" once the code is stored: the session is online; the queue goes out.
    void OnSessionStarted() override;

    /// Where the advertising identifier comes from: the services bundle's source (none: "UnSupported").
    static IAdvertisingId* AdvertisingId();
    /// Asks for the advertising identifier and stores it as the device id when it arrives; with
    /// `openSession`, then also sends the session opening if the socket is open and has not sent one.
    /// A refused request stores "UnSupported" at once (and opens the session likewise).
    void RequestDeviceId(bool openSession);

    const std::string& Uri() const { return uri_; }
    bool IsStarted() const { return connection_ != nullptr; }
    /// Important messages waiting in memory (as last read from or written to the file).
    size_t QueuedCount() const { return queueImportantMessage_.size(); }
    /// The important-message file; empty when the application has no data folder.
    static std::filesystem::path ImportantMessagePath();

private:
    class SocketIoConnection;

    bool SocketOpen() const;
    bool Emit(std::string_view eventConst, const nlohmann::json& payload);
    void Enqueue(const CSMessage& message);
    void SendSessionOpening();
    void OnAdvertisingId(std::string id, bool openSession);
    template <class Message>
    static void LogMessage(const Message& message);

    std::deque<std::unique_ptr<CSMessage>> queueImportantMessage_;
    std::unique_ptr<ILogConnection> connection_;
    std::map<std::string, SCMessage::Factory, std::less<>> serverMessages_;
    std::string uri_;
    bool isSessionStarted_ = false;
    // The main thread's view of the socket, from the connect and disconnect events in their order; the
    // transport's own state may already be ahead of the events this frame has not seen yet.
    bool socketOpen_ = false;
    bool sessionOpeningSent_ = false;
    // Bumped by Start and Shutdown, so answers meant for an earlier connection are ignored.
    uint64_t generation_ = 0;
    // A server may send at any rate; what it sends is logged at a rate the disk can afford.
    engine::LogBudget serverEntries_{"NetManager: messages and errors from the log server", 20};
    // The warning that important messages stay in memory is given once per run.
    bool warnedNoDataFolder_ = false;
};

}  // namespace game
