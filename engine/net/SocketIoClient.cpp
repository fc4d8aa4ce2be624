/*
 * Runs a Socket.IO connection on a thread of its own and reports to callbacks on the main thread.
 * Public calls set handlers directly or post work to the io_context. There StartAttempt opens a
 * transport, ReadNext passes frames to HandleFrame and HandleSocketIo, and Send and WriteNext
 * empty the outbox. A lost connection goes through TearDown and ScheduleRetry back to
 * StartAttempt. Reads, writes and timers of a connection remember its generation, which TearDown
 * raises, so late completions do nothing. Close stops the loop and joins the thread before the
 * implementation is destroyed.
 */
#include "engine/net/SocketIoClient.h"

#include <climits>
#include <deque>
#include <exception>
#include <map>
#include <optional>
#include <thread>

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>

#include "engine/base/Log.h"
#include "engine/net/EngineIoPacket.h"
#include "engine/net/SocketIoPacket.h"
#include "engine/net/detail/WebSocketTransport.h"

namespace engine::net {
namespace {

namespace asio = boost::asio;
using ErrorCode = boost::system::error_code;

constexpr const char* kLogPrefix = "SocketIoClient: ";

// The main thread's side: the user's callbacks and whether Close() has been called. Tasks posted by the
// network thread hold it weakly, so a task drained after the client is gone does nothing.
struct Handlers {
    bool closed = false;
    // Bounded deliveries posted by the network thread and not yet run here.
    std::atomic<std::size_t> pending{0};
    SocketIoClient::ConnectHandler connect;
    SocketIoClient::DisconnectHandler disconnect;
    std::map<std::string, SocketIoClient::EventHandler, std::less<>> events;
    SocketIoClient::AnyEventHandler any;
    SocketIoClient::ErrorHandler error;
    SocketIoClient::AttemptHandler reconnecting;
    SocketIoClient::AttemptHandler reconnect;
};

// The counter is unsigned and can pass what an int holds; anything above 2147483647 is reported as
// that value instead of turning negative.
int ClampAttempt(uint32_t attempts) {
    return attempts > INT_MAX ? INT_MAX : static_cast<int>(attempts);
}

// The leading 4 is the digit of EngineIoType::Message, which carries every Socket.IO packet.
std::string EngineFrame(const SocketIoPacket& packet) {
    return "4" + packet.Encode();
}

}  // namespace

const char* ToString(ConnectionState state) {
    switch (state) {
        case ConnectionState::Idle:
            return "idle";
        case ConnectionState::Connecting:
            return "connecting";
        case ConnectionState::Connected:
            return "connected";
        case ConnectionState::Reconnecting:
            return "reconnecting";
        case ConnectionState::Disconnected:
            return "disconnected";
        case ConnectionState::Closed:
            return "closed";
    }
    return "?";
}

// Holds the state of both threads. The main thread reads the atomics and the url, which is fixed
// after construction, and otherwise reaches the network side by posting to io. That is why the
// network thread's fields have no lock.
struct SocketIoClient::Impl {
    Impl(std::string urlText, PostToMainThread postToMain, SocketIoClientOptions opts)
        : main(std::move(postToMain)),
          options(std::move(opts)),
          work(asio::make_work_guard(io)),
          connectTimer(io),
          pingTimer(io),
          retryTimer(io),
          closeTimer(io),
          backoff(options.backoff),
          query(options.query) {
        auto parsed = Url::Parse(urlText);
        if (parsed) {
            url = std::move(parsed.Value());
        } else {
            // The address is not logged: its query may hold a token.
            urlError = "invalid log server address: " + parsed.Error();
            engine::Log::Error(kLogPrefix + urlError);
        }
        // The thread starts even when the address is invalid. Its loop then idles, as Connect()
        // posts nothing without a url, and Close() ends it in the same way.
        thread = std::thread([this] { Run(); });
    }

    // ---- any thread ----

    // Queues a callback for the main thread; it is skipped there if the client is closed or gone by then.
    template <class Fn>
    void Deliver(Fn fn) {
        main([weak = std::weak_ptr<Handlers>(handlers), fn = std::move(fn)] {
            // The lock keeps the handlers alive through the callback, even if that callback
            // destroys the client.
            const auto h = weak.lock();
            if (!h || h->closed) return;
            fn(*h);
        });
    }

    void DeliverError(std::string message) {
        Deliver([message = std::move(message)](Handlers& h) {
            // A copy is called, so a callback that replaces its own handler does not destroy the
            // function it is running in. The other deliveries do the same.
            if (auto f = h.error) f(message);
        });
    }

    // ---- network thread ----

    // As Deliver, for what the server can send at any rate: refused while the main thread has
    // maxPendingEvents of them still to handle. (Once the client is closed, nothing is delivered any more,
    // so a count left behind by skipped tasks does not matter.)
    template <class Fn>
    bool DeliverBounded(Fn fn) {
        // Only the network thread raises the count, so it cannot grow between this check and the
        // increment below.
        if (handlers->pending.load() >= options.maxPendingEvents) {
            // Only the first drop on a connection is logged here; TearDown reports the total and
            // resets it.
            if (droppedOnConnection++ == 0)
                engine::Log::Warning(std::string(kLogPrefix) +
                                     "the server sends faster than the game handles its messages; dropping "
                                     "them until it catches up");
            return false;
        }
        handlers->pending.fetch_add(1);
        Deliver([fn = std::move(fn)](Handlers& h) {
            h.pending.fetch_sub(1);
            fn(h);
        });
        return true;
    }

    // A packet that could not be used: a warning here and an error for the game, both bounded.
    void ReportIgnored(const std::string& what) {
        const bool delivered = DeliverBounded([message = "malformed packet: " + what](Handlers& h) {
            if (auto f = h.error) f(message);
        });
        // The log budget is asked only after a successful delivery, so packets refused by a full
        // queue use none of it up.
        if (delivered && ignoredEntries.Admit())
            engine::Log::Warning(kLogPrefix + std::string("ignored packet: ") + what);
    }

    // ---- main thread ----

    void Close() {
        // A second call returns at once, so the destructor may follow an explicit Close().
        if (closeCalled) return;
        closeCalled = true;
        // Set before the join, so callbacks already queued and those still posted while stopping
        // are skipped.
        handlers->closed = true;
        asio::post(io, [this] { BeginStop(); });
        // Blocks until FinishStop has ended the loop. With a live connection that can take about
        // closeGrace, while queued frames and the goodbye go out.
        if (thread.joinable()) thread.join();
        // The I/O thread is gone, so its objects may be touched here.
        TearDown();
        state = ConnectionState::Closed;
    }

    // ---- network thread ----

    void Run() {
        for (;;) {
            try {
                // A normal return means that FinishStop stopped the loop. After an exception run()
                // may be entered again without a restart.
                io.run();
                return;
            } catch (const std::exception& e) {
                // Nothing in the handlers should throw; if something does, keep the connection logic alive.
                engine::Log::Error(std::string(kLogPrefix) +
                                   "unexpected error on the network thread: " + e.what());
            }
        }
    }

    void RequestConnect() {
        if (stopping) return;
        const ConnectionState s = state;
        // During an attempt, a connection or a retry wait the request is ignored, so repeated
        // Connect() calls neither open a second transport nor cut the wait short.
        if (s != ConnectionState::Idle && s != ConnectionState::Disconnected) return;
        backoff.Reset();
        retrying = false;
        StartAttempt();
    }

    void StartAttempt() {
        TearDown();
        // Must be read after TearDown, which raises it; with the earlier value the callbacks below
        // would take themselves for stale and do nothing.
        const uint64_t gen = generation;
        state = ConnectionState::Connecting;
        WebSocketTarget target;
        target.secure = url->Secure();
        target.host = url->Host();
        target.port = url->Port();
        target.hostHeader = url->HostHeader();
        target.target = url->Target(query);
        target.extraCaFile = options.extraCaFile;
        target.maxMessageBytes = options.maxMessageBytes;
        transport = WebSocketTransport::Create(io, std::move(target));
        engine::Log::Info(kLogPrefix + std::string("connecting to ") + url->Redacted());

        // This deadline covers the whole way to Connected: the transport, the open packet and the
        // namespace answer. It is therefore NamespaceConnected that cancels it, not the completion
        // of AsyncConnect.
        connectTimer.expires_after(options.connectTimeout);
        connectTimer.async_wait([this, gen](ErrorCode ec) {
            if (ec || gen != generation) return;
            AttemptFailed("connect timeout after " + std::to_string(options.connectTimeout.count()) + " ms");
        });
        transport->AsyncConnect([this, gen](const std::string& error) {
            if (gen != generation) return;
            if (!error.empty()) return AttemptFailed(error);
            ReadNext(gen);
        });
    }

    void ReadNext(uint64_t gen) {
        transport->AsyncRead([this, gen](const std::string& error, std::string message, bool binary) {
            if (gen != generation) return;
            if (!error.empty()) return LoseTransport("transport close", error);
            if (binary) {
                ReportIgnored("a binary message (not supported)");
            } else {
                HandleFrame(message);
            }
            // Handling the message may have torn the connection down and left transport null, so
            // the next read is started only if the generation is unchanged.
            if (gen == generation) ReadNext(gen);
        });
    }

    void HandleFrame(const std::string& frame) {
        auto decoded = EngineIoPacket::Decode(frame);
        if (!decoded) return ReportIgnored(decoded.Error());
        const EngineIoPacket& packet = decoded.Value();
        // A server that begins with anything but the open packet fails the attempt, which leads to
        // a retry, whereas an undecodable frame is merely reported and skipped.
        if (!engineOpen && packet.type != EngineIoType::Open)
            return AttemptFailed(std::string("expected the open packet, got ") + ToString(packet.type));
        switch (packet.type) {
            case EngineIoType::Open: {
                // Acting on a repeated open packet would send a second namespace connect.
                if (engineOpen) return;
                auto handshake = EngineIoPacket::DecodeHandshake(packet.data);
                if (!handshake) return AttemptFailed(handshake.Error());
                engineOpen = true;
                // Stored before the state can become Connected, so Emit checks against this
                // server's limit and not that of an earlier connection.
                maxPayload = handshake.Value().maxPayload;
                // A positive option overrides the server's timings. Otherwise both are added: an
                // interval of 25000 ms and a timeout of 20000 ms allow 45000 ms without a ping.
                pingWait = options.pingWait.count() > 0
                               ? options.pingWait
                               : handshake.Value().pingInterval + handshake.Value().pingTimeout;
                ArmPingWatch();
                SocketIoPacket connect;
                connect.type = SocketIoType::Connect;
                // The session is open now, but the client counts as connected only once the server
                // answers this packet with a Connect of its own.
                Send(EngineFrame(connect), true);
                return;
            }
            case EngineIoType::Ping:
                Send(EngineIoPacket{EngineIoType::Pong, {}}.Encode(), true);
                ArmPingWatch();
                return;
            case EngineIoType::Close:
                return LoseTransport("transport close", "the server closed the session");
            case EngineIoType::Message:
                return HandleSocketIo(packet.data);
            case EngineIoType::Pong:
            case EngineIoType::Upgrade:
            case EngineIoType::Noop:
                return;
        }
    }

    void HandleSocketIo(const std::string& text) {
        auto decoded = SocketIoPacket::Decode(text);
        if (!decoded) return ReportIgnored(decoded.Error());
        SocketIoPacket& packet = decoded.Value();
        if (packet.nsp != "/") return;
        switch (packet.type) {
            case SocketIoType::Connect:
                return NamespaceConnected(packet);
            case SocketIoType::ConnectError: {
                std::string message = "connect refused";
                // The reason may be a bare string or an object with a "message" string; with
                // neither, the general text stands alone.
                if (packet.data->is_string()) {
                    message += ": " + packet.data->get<std::string>();
                } else if (const auto it = packet.data->find("message");
                           it != packet.data->end() && it->is_string()) {
                    message += ": " + it->get<std::string>();
                }
                engine::Log::Warning(kLogPrefix + message);
                // A refusal ends the attempt without a retry, and the client stays Disconnected
                // until Connect() is called again.
                TearDown();
                state = ConnectionState::Disconnected;
                DeliverError(std::move(message));
                return;
            }
            case SocketIoType::Disconnect: {
                // Read before the state is overwritten. It decides between the disconnect callback
                // and an error, since a game that never heard of a connection should not hear of
                // its end.
                const bool wasConnected = state == ConnectionState::Connected;
                TearDown();
                state = ConnectionState::Disconnected;
                engine::Log::Info(std::string(kLogPrefix) +
                                  "the server ended the connection; not reconnecting");
                if (wasConnected) {
                    Deliver([](Handlers& h) {
                        if (auto f = h.disconnect) f("io server disconnect");
                    });
                } else {
                    DeliverError("the server closed the namespace before it connected");
                }
                return;
            }
            case SocketIoType::Event: {
                if (state != ConnectionState::Connected) return;
                // Name and arguments are taken out here because the decoded packet is gone by the
                // time the main thread runs the task.
                DeliverBounded([name = packet.EventName(), args = packet.EventArgs()](Handlers& h) {
                    if (const auto it = h.events.find(name); it != h.events.end()) {
                        const auto f = it->second;
                        // A handler for one event gets just the first argument, or null without
                        // any; the handler for all events gets the whole list. With arguments [1,
                        // 2] they receive 1 and [1, 2].
                        if (f) f(args.empty() ? nlohmann::json() : args[0]);
                    }
                    if (auto f = h.any) f(name, args);
                });
                return;
            }
            case SocketIoType::Ack:  // this client never asks for acknowledgements
            case SocketIoType::BinaryEvent:
            case SocketIoType::BinaryAck:
                return;
        }
    }

    void NamespaceConnected(const SocketIoPacket& packet) {
        if (state == ConnectionState::Connected) return;
        std::string sid;
        if (packet.data) {
            if (const auto it = packet.data->find("sid"); it != packet.data->end() && it->is_string())
                sid = it->get<std::string>();
        }
        connectTimer.cancel();
        // Taken before Reset() clears the count. If the first attempt and one retry fail and the
        // second retry succeeds, this is 2.
        const int attempts = ClampAttempt(backoff.Attempts());
        const bool wasRetry = retrying;
        retrying = false;
        backoff.Reset();
        state = ConnectionState::Connected;
        engine::Log::Info(kLogPrefix + std::string("connected to ") + url->Redacted());
        Deliver([sid](Handlers& h) {
            if (auto f = h.connect) f(sid);
        });
        // A successful retry reports connect first and reconnect second, even when no connection
        // had been up before.
        if (wasRetry)
            Deliver([attempts](Handlers& h) {
                if (auto f = h.reconnect) f(attempts);
            });
    }

    // Setting a new expiry cancels the pending wait, whose handler then gets an error code and
    // returns. Each ping thus moves the deadline on by pingWait.
    void ArmPingWatch() {
        pingTimer.expires_after(pingWait);
        pingTimer.async_wait([this, gen = generation](ErrorCode ec) {
            if (ec || gen != generation) return;
            LoseTransport("ping timeout",
                          "no ping from the server for " + std::to_string(pingWait.count()) + " ms");
        });
    }

    // `control` frames (connect, pong, goodbye) bypass the cap so a full queue cannot kill the heartbeat.
    void Send(std::string frame, bool control) {
        if (!transport) return;
        // The frame being written stays in the outbox until its write completes, so it counts
        // towards the cap too.
        if (!control && outbox.size() >= options.maxQueuedMessages) {
            if (!warnedFull)
                engine::Log::Warning(std::string(kLogPrefix) +
                                     "send queue full; dropping messages until it drains");
            warnedFull = true;
            return;
        }
        outbox.push_back(std::move(frame));
        // Only one write runs at a time; if one is in flight, its completion goes on to the new
        // frame.
        if (!writing) WriteNext(generation);
    }

    void WriteNext(uint64_t gen) {
        writing = true;
        transport->AsyncWrite(outbox.front(), [this, gen](const std::string& error) {
            if (gen != generation) return;
            writing = false;
            if (!error.empty()) return LoseTransport("transport error", error);
            outbox.pop_front();
            // The warning is armed again only below half the cap, with a cap of 100 below 50, so a
            // queue hovering at its limit does not log repeatedly.
            if (outbox.size() < options.maxQueuedMessages / 2) warnedFull = false;
            // An empty outbox during a stop means the goodbye is written, so the rest of the grace
            // period need not be waited out.
            if (stopping && outbox.empty()) return FinishStop();
            if (!outbox.empty()) WriteNext(gen);
        });
    }

    // A connection that was up went away: tell the game, then retry.
    void LoseTransport(const std::string& reason, const std::string& detail) {
        // During a stop a lost connection simply completes it, with no callback and no retry.
        if (stopping) return FinishStop();
        if (state != ConnectionState::Connected) return AttemptFailed(detail);
        TearDown();
        engine::Log::Warning(kLogPrefix + std::string("disconnected (") + reason + "): " + detail);
        Deliver([reason](Handlers& h) {
            if (auto f = h.disconnect) f(reason);
        });
        ScheduleRetry();
    }

    void AttemptFailed(const std::string& reason) {
        if (stopping) return FinishStop();
        TearDown();
        engine::Log::Warning(kLogPrefix + std::string("connection attempt failed: ") + reason);
        DeliverError(reason);
        ScheduleRetry();
    }

    void ScheduleRetry() {
        // Without reconnection the client rests in Disconnected, from which Connect() can start
        // again.
        if (!options.reconnection) {
            state = ConnectionState::Disconnected;
            return;
        }
        // Next() also counts the attempt, so the number read after it starts at 1. With a base of
        // 1000 ms, a cap of 5000 ms and a jitter of 0.5, the first delay lies between 500 and 1500
        // ms and the second between 1000 and 3000 ms.
        const auto delay = backoff.Next();
        const int attempt = ClampAttempt(backoff.Attempts());
        state = ConnectionState::Reconnecting;
        retryTimer.expires_after(delay);
        retryTimer.async_wait([this, gen = generation, attempt](ErrorCode ec) {
            if (ec || gen != generation || stopping) return;
            // Kept until the namespace connects, so that NamespaceConnected knows to report a
            // reconnect.
            retrying = true;
            engine::Log::Info(kLogPrefix + std::string("reconnecting, attempt ") + std::to_string(attempt));
            Deliver([attempt](Handlers& h) {
                if (auto f = h.reconnecting) f(attempt);
            });
            StartAttempt();
        });
    }

    // Drops the current connection and everything tied to it; completions that still arrive for it see a
    // newer generation and do nothing.
    void TearDown() {
        if (droppedOnConnection > 0)
            engine::Log::Info(kLogPrefix + std::to_string(droppedOnConnection) +
                              " server messages were dropped on this connection");
        droppedOnConnection = 0;
        // Raised before the transport is closed, so completions caused by closing it are already
        // stale.
        ++generation;
        if (transport) {
            transport->Close();
            transport.reset();
        }
        connectTimer.cancel();
        pingTimer.cancel();
        retryTimer.cancel();
        // Unsent messages are not carried over to the next connection.
        outbox.clear();
        writing = false;
        warnedFull = false;
        engineOpen = false;
    }

    void BeginStop() {
        // From here on failures end in FinishStop instead of a retry, and frames posted by Emit
        // are no longer queued.
        stopping = true;
        if (state == ConnectionState::Connected && transport) {
            SocketIoPacket goodbye;
            goodbye.type = SocketIoType::Disconnect;
            // The goodbye goes behind the messages already queued, and as a control frame it is
            // accepted even when the queue is full.
            Send(EngineFrame(goodbye), true);
            closeTimer.expires_after(options.closeGrace);
            closeTimer.async_wait([this](ErrorCode ec) {
                if (!ec) FinishStop();
            });
            return;
        }
        FinishStop();
    }

    void FinishStop() {
        // The last write, the grace timer and a lost connection can all lead here; whichever comes
        // first does the work.
        if (stopped) return;
        stopped = true;
        TearDown();
        closeTimer.cancel();
        state = ConnectionState::Closed;
        work.reset();
        io.stop();
    }

    const PostToMainThread main;
    const SocketIoClientOptions options;
    std::optional<Url> url;
    std::string urlError;
    std::shared_ptr<Handlers> handlers = std::make_shared<Handlers>();
    std::atomic<ConnectionState> state{ConnectionState::Idle};
    // The server closes the whole connection on a message above its limit, so Emit refuses those instead.
    std::atomic<uint64_t> maxPayload{0};
    bool closeCalled = false;  // main thread

    // Declared before everything bound to it, so it is destroyed last.
    asio::io_context io;
    // Keeps run() from returning while there is nothing to do, as before the first Connect().
    asio::executor_work_guard<asio::io_context::executor_type> work;
    asio::steady_timer connectTimer;
    asio::steady_timer pingTimer;
    asio::steady_timer retryTimer;
    asio::steady_timer closeTimer;

    // Network thread only (and the main thread after the join).
    std::shared_ptr<WebSocketTransport> transport;
    uint64_t generation = 0;
    Backoff backoff;
    bool retrying = false;
    bool engineOpen = false;
    bool stopping = false;
    bool stopped = false;
    std::chrono::milliseconds pingWait{0};
    std::deque<std::string> outbox;
    bool writing = false;
    bool warnedFull = false;
    std::size_t droppedOnConnection = 0;
    // A server that sends nothing but unusable packets is logged at a rate the disk can afford.
    engine::LogBudget ignoredEntries{std::string(kLogPrefix) + "ignored packets", 20};
    // A copy of the option, because options is const and SetQueryParam changes this list.
    std::vector<QueryParam> query;

    std::thread thread;  // last: starts once everything above exists
};

SocketIoClient::SocketIoClient(std::string url, PostToMainThread postToMain, SocketIoClientOptions options)
    : impl_(std::make_unique<Impl>(std::move(url), std::move(postToMain), std::move(options))) {}

SocketIoClient::~SocketIoClient() {
    // Posted tasks hold a plain pointer to the implementation; joining the thread here ensures
    // that none runs after it is gone.
    Close();
}

void SocketIoClient::OnConnect(ConnectHandler handler) {
    // The handlers are written without a lock, so they must be registered on the main thread,
    // where the callbacks read them.
    impl_->handlers->connect = std::move(handler);
}
void SocketIoClient::OnDisconnect(DisconnectHandler handler) {
    impl_->handlers->disconnect = std::move(handler);
}
void SocketIoClient::OnEvent(const std::string& name, EventHandler handler) {
    impl_->handlers->events[name] = std::move(handler);
}
void SocketIoClient::OnAnyEvent(AnyEventHandler handler) {
    impl_->handlers->any = std::move(handler);
}
void SocketIoClient::OnError(ErrorHandler handler) {
    impl_->handlers->error = std::move(handler);
}
void SocketIoClient::OnReconnecting(AttemptHandler handler) {
    impl_->handlers->reconnecting = std::move(handler);
}
void SocketIoClient::OnReconnect(AttemptHandler handler) {
    impl_->handlers->reconnect = std::move(handler);
}

bool SocketIoClient::Connect() {
    // True means only that the request was queued; the outcome arrives through the callbacks.
    if (impl_->closeCalled) return false;
    if (!impl_->url) {
        impl_->DeliverError(impl_->urlError);
        return false;
    }
    asio::post(impl_->io, [impl = impl_.get()] { impl->RequestConnect(); });
    return true;
}

bool SocketIoClient::Emit(const std::string& name, const nlohmann::json& payload) {
    // True from this method means queued, not sent: the frame is still dropped if the connection
    // is lost or the outbox is full when the network thread takes it.
    if (impl_->state != ConnectionState::Connected) return false;
    std::string frame = EngineFrame(SocketIoPacket::MakeEvent(name, payload));
    // The limit is held against the whole frame, type digits included, and 0 means that the server
    // named none.
    if (const uint64_t limit = impl_->maxPayload; limit > 0 && frame.size() > limit) {
        engine::Log::Warning(std::string(kLogPrefix) + "\"" + name + "\" of " + std::to_string(frame.size()) +
                             " bytes exceeds the server's limit of " + std::to_string(limit) + "; dropped");
        return false;
    }
    asio::post(impl_->io, [impl = impl_.get(), frame = std::move(frame)]() mutable {
        // Checked again because the state may have changed since the main thread posted this.
        if (impl->state == ConnectionState::Connected && !impl->stopping) impl->Send(std::move(frame), false);
    });
    return true;
}

void SocketIoClient::SetQueryParam(const std::string& key, const std::string& value) {
    // Posted because the list belongs to the network thread. A change shows from the next attempt
    // on, when StartAttempt builds the request target; an open connection keeps its old values.
    asio::post(impl_->io, [impl = impl_.get(), key, value] {
        for (auto& param : impl->query) {
            if (param.key == key) {
                param.value = value;
                return;
            }
        }
        impl->query.push_back({key, value});
    });
}

void SocketIoClient::Close() {
    impl_->Close();
}

ConnectionState SocketIoClient::State() const {
    // A snapshot: the network thread may change the state right after it is read.
    return impl_->state;
}

}  // namespace engine::net
