// A Socket.IO 5 client (Engine.IO 4, WebSocket transport only) for the game's log server. Network I/O runs on
// the client's own thread; every event reaches the caller through its main-thread post function, so all
// callbacks run on the main thread and never after Close(). Joins the default namespace "/" only.
//
// Reconnection follows the reference client: unlimited attempts with growing, jittered delays after a
// failed attempt, a lost transport or a ping timeout; none after the server's own disconnect or a refused
// namespace connect (call Connect() again for those).
//
// Emit() while not connected drops the message and returns false; the game keeps its own queue of messages
// that must not be lost.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/net/Backoff.h"
#include "engine/net/Url.h"

namespace engine::net {

enum class ConnectionState {
    Idle,          // not started
    Connecting,    // an attempt is running (first or reconnection)
    Connected,     // the namespace answered; events flow
    Reconnecting,  // waiting for the next attempt's delay
    Disconnected,  // stopped without retrying (server disconnect, refused connect, reconnection off)
    Closed,        // Close() was called; final
};

const char* ToString(ConnectionState state);

/// Hands a task to the main thread, to run during its next frame (the engine's main-thread queue in the
/// game). Called from the network thread.
using PostToMainThread = std::function<void(std::function<void()> task)>;

struct SocketIoClientOptions {
    /// Extra query parameters sent with every attempt, before "EIO=4&transport=websocket".
    std::vector<QueryParam> query;
    /// Retry after failures and transport loss.
    bool reconnection = true;
    /// Delays between attempts (1000 ms growing to 5000 ms, +/- 50 %).
    BackoffOptions backoff;
    /// Whole attempt, from resolve to the namespace's answer, ms.
    std::chrono::milliseconds connectTimeout{20000};
    /// Silence after which the connection counts as dead, ms; 0 takes the server's pingInterval +
    /// pingTimeout.
    std::chrono::milliseconds pingWait{0};
    /// On Close(), how long to try to get the goodbye packet out, ms.
    std::chrono::milliseconds closeGrace{100};
    /// Largest message accepted from the server, bytes.
    std::size_t maxMessageBytes = 4u << 20;
    /// Outgoing messages waiting for the socket; beyond this Emit() drops (a stalled server must not grow
    /// the game's memory without bound).
    std::size_t maxQueuedMessages = 1000;
    /// Server events and errors handed to the main thread and not yet handled there; beyond this new ones
    /// are dropped, with one warning per connection, until the main thread catches up (a flooding server
    /// must not grow the game's memory or its frames). Connection changes always go through.
    std::size_t maxPendingEvents = 64;
    /// PEM file of extra trusted CA certificates for wss:// (added to the system store, never replacing
    /// verification). Empty: system store only.
    std::string extraCaFile;
};

class SocketIoClient {
public:
    /// Called with the namespace session id.
    using ConnectHandler = std::function<void(const std::string& sid)>;
    /// Called with the reason: "io server disconnect", "transport close", "transport error", "ping timeout".
    using DisconnectHandler = std::function<void(const std::string& reason)>;
    /// Called with the event's first argument (null when it had none).
    using EventHandler = std::function<void(const nlohmann::json& payload)>;
    /// Called with the event name and all its arguments as an array.
    using AnyEventHandler = std::function<void(const std::string& name, const nlohmann::json& args)>;
    using ErrorHandler = std::function<void(const std::string& message)>;
    /// Called with the attempt number, from 1.
    using AttemptHandler = std::function<void(int attempt)>;

    /// `url` as for Url::Parse; `postToMain` must stay callable until Close() returned. Starts the I/O
    /// thread, does not connect.
    SocketIoClient(std::string url, PostToMainThread postToMain, SocketIoClientOptions options = {});
    /// Same as Close().
    ~SocketIoClient();
    SocketIoClient(const SocketIoClient&) = delete;
    SocketIoClient& operator=(const SocketIoClient&) = delete;

    // Handlers: main thread; replace the previous one; may be set at any time.
    void OnConnect(ConnectHandler handler);
    void OnDisconnect(DisconnectHandler handler);
    /// Handler for one event name (a second call for the same name replaces the first).
    void OnEvent(const std::string& name, EventHandler handler);
    /// Handler for every event, called after the per-name one.
    void OnAnyEvent(AnyEventHandler handler);
    /// Failed attempts, refused connects, malformed packets.
    void OnError(ErrorHandler handler);
    /// Raised when each reconnection attempt starts.
    void OnReconnecting(AttemptHandler handler);
    /// Raised after a reconnection succeeded, with the number of attempts it took.
    void OnReconnect(AttemptHandler handler);

    /// Main thread. Starts connecting (no-op while connecting or connected). False when the URL is invalid
    /// (an error is also raised) or after Close().
    bool Connect();
    /// Any thread. Sends ["name", payload] if connected; false (message dropped) otherwise, or when the
    /// message is larger than the server accepts (it would drop the whole connection). True means handed to
    /// the connection, not delivered: a connection that dies at that moment loses it.
    bool Emit(const std::string& name, const nlohmann::json& payload);
    /// Main thread. Sets (or replaces) a query parameter for the following attempts.
    void SetQueryParam(const std::string& key, const std::string& value);
    /// Main thread. Says goodbye if connected, cancels timers and attempts, stops and joins the I/O thread
    /// (bounded by closeGrace plus a few ms). No callback runs afterwards, even for events already queued.
    void Close();

    /// Any thread.
    ConnectionState State() const;
    bool IsConnected() const { return State() == ConnectionState::Connected; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::net
