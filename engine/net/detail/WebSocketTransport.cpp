/*
 * Carries one client WebSocket connection, over plain TCP or TLS, as a chain of asynchronous
 * steps. AsyncConnect() runs resolve, connect, the TLS handshake where needed and the upgrade;
 * each step starts the next, and Finish() reports the outcome once, with an empty string for
 * success. The handlers hold a shared pointer that keeps the transport alive until they have run.
 * Its members have no lock, so calls must be serialized with the handlers of the io_context. Reads
 * and writes may start after the connect succeeded, one of each at a time.
 */
#include "engine/net/detail/WebSocketTransport.h"

#include <mutex>
#include <thread>
#include <type_traits>
#include <vector>

#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

namespace engine::net {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;
using Endpoints = std::vector<tcp::endpoint>;

// getaddrinfo cannot be cancelled, and Asio's own resolver joins its lookup thread when the io_context is
// destroyed, so a dead DNS server would hold up shutdown. The lookup runs on a detached thread instead and
// hands its answer back through this box, which Close() empties first.
class ResolveMailbox {
public:
    using Deliver = std::function<void(std::string error, Endpoints endpoints)>;

    explicit ResolveMailbox(Deliver deliver) : deliver_(std::move(deliver)) {}

    /// One-shot: the first answer is handed on, and the box lets go of the transport it refers to.
    void Send(std::string error, Endpoints endpoints) {
        // The lock is held during the call, so once Abandon() has returned no delivery is running
        // or can start, and the lookup thread no longer touches the io_context behind it. The
        // callback must therefore not call into this box; the one made in Resolve() only posts.
        std::lock_guard lock(mutex_);
        if (!deliver_) return;
        Deliver deliver = std::move(deliver_);
        deliver_ = nullptr;
        deliver(std::move(error), std::move(endpoints));
    }
    void Abandon() {
        std::lock_guard lock(mutex_);
        deliver_ = nullptr;
    }

private:
    std::mutex mutex_;
    Deliver deliver_;
};

std::string Describe(const char* step, const beast::error_code& ec) {
    return std::string(step) + ": " + ec.message();
}

// kTls picks the stream type at compile time. Instances must be owned by a shared_ptr, as Create()
// does, because the asynchronous methods call shared_from_this().
template <bool kTls>
class BeastTransport final : public WebSocketTransport {
    using NextLayer = std::conditional_t<kTls, beast::ssl_stream<beast::tcp_stream>, beast::tcp_stream>;

public:
    BeastTransport(asio::io_context& io, WebSocketTarget target)
        : io_(io), target_(std::move(target)), tls_(ssl::context::tls_client), ws_(MakeStream(io)) {}

    void AsyncConnect(DoneHandler done) override {
        done_ = std::move(done);
        auto self = std::static_pointer_cast<BeastTransport>(shared_from_this());
        // closed_ is tested before the error here and in the later connect steps, so an attempt
        // that was cut short reports "closed" and not the error the closing caused.
        Resolve([self](std::string error, Endpoints endpoints) {
            if (self->closed_) return self->Finish("closed");
            if (!error.empty()) return self->Finish(error);
            self->Connect(std::move(endpoints));
        });
    }

    void AsyncRead(ReadHandler done) override {
        auto self = std::static_pointer_cast<BeastTransport>(shared_from_this());
        ws_.async_read(buffer_, [self, done = std::move(done)](beast::error_code ec, std::size_t) {
            if (ec) return done(Describe("read", ec), {}, false);
            std::string message = beast::buffers_to_string(self->buffer_.data());
            // Emptied before done runs, because done may start the next read, which appends to the
            // same buffer.
            self->buffer_.consume(self->buffer_.size());
            done({}, std::move(message), self->ws_.got_binary());
        });
    }

    void AsyncWrite(std::string text, DoneHandler done) override {
        auto self = std::static_pointer_cast<BeastTransport>(shared_from_this());
        // async_write() does not copy its data, so the text lives in a member until done is
        // called. A second write before that would replace bytes still being sent.
        writing_ = std::move(text);
        ws_.text(true);
        ws_.async_write(asio::buffer(writing_),
                        [self, done = std::move(done)](beast::error_code ec, std::size_t) {
                            done(ec ? Describe("write", ec) : std::string());
                        });
    }

    void Close() override {
        if (closed_) return;
        closed_ = true;
        // A lookup still running then ends without an answer, and done_ is not called for it; an
        // answer already posted still arrives and reports "closed".
        if (mailbox_) mailbox_->Abandon();
        beast::error_code ignored;
        // Closes the TCP socket directly, with no WebSocket close frame or TLS shutdown. Pending
        // operations end with an error, which lets their handlers release the transport. Errors
        // are ignored since the socket may never have been connected.
        auto& socket = beast::get_lowest_layer(ws_).socket();
        socket.shutdown(tcp::socket::shutdown_both, ignored);
        socket.close(ignored);
    }

private:
    websocket::stream<NextLayer> MakeStream(asio::io_context& io) {
        if constexpr (kTls) {
            return websocket::stream<NextLayer>(io, tls_);
        } else {
            return websocket::stream<NextLayer>(io);
        }
    }

    void Finish(const std::string& error) {
        if (!done_) return;
        // Moved out first, so done_ is already empty if the callback comes back into this object.
        // A moved-from std::function has an unspecified state, so it is also cleared by hand.
        auto done = std::move(done_);
        done_ = nullptr;
        done(error);
    }

    void Resolve(ResolveMailbox::Deliver deliver) {
        beast::error_code ec;
        const auto address = asio::ip::make_address(target_.host, ec);
        if (!ec) {
            // A literal address needs no lookup; still complete asynchronously like every other step.
            asio::post(io_, [deliver, endpoint = tcp::endpoint(address, target_.port)] {
                deliver({}, Endpoints{endpoint});
            });
            return;
        }
        auto executor = io_.get_executor();
        // The mailbox holds the callback, which holds this transport, which holds the mailbox;
        // Send() or Abandon() breaks that cycle.
        mailbox_ =
            std::make_shared<ResolveMailbox>([executor, deliver](std::string error, Endpoints endpoints) {
                // Runs on the lookup thread, so it only posts; deliver, which touches the
                // transport, runs in the io_context.
                asio::post(executor, [deliver, error = std::move(error), endpoints = std::move(endpoints)] {
                    deliver(error, endpoints);
                });
            });
        // The thread takes copies and the mailbox, not the transport, so it may outlive Close().
        // Its resolver has its own io_context, leaving nothing of the lookup attached to io_.
        std::thread([mailbox = mailbox_, host = target_.host, port = std::to_string(target_.port)] {
            asio::io_context lookupContext;
            tcp::resolver resolver(lookupContext);
            beast::error_code lookupError;
            const auto results = resolver.resolve(host, port, lookupError);
            Endpoints endpoints;
            if (!lookupError)
                for (const auto& entry : results)
                    endpoints.push_back(entry.endpoint());
            mailbox->Send(lookupError ? Describe("resolve", lookupError) : std::string(),
                          std::move(endpoints));
        }).detach();
    }

    void Connect(Endpoints endpoints) {
        if (endpoints.empty()) return Finish("resolve: no address");
        auto self = std::static_pointer_cast<BeastTransport>(shared_from_this());
        // Tries the addresses in order until one accepts. No step in this class sets a time limit,
        // so the owner has to call Close() to end a slow attempt.
        beast::get_lowest_layer(ws_).async_connect(
            endpoints, [self](beast::error_code ec, const tcp::endpoint&) {
                if (self->closed_) return self->Finish("closed");
                if (ec) return self->Finish(Describe("connect", ec));
                beast::error_code ignored;
                // Small messages go out at once instead of being collected by TCP; a failure costs
                // only delay, so it is ignored.
                beast::get_lowest_layer(self->ws_).socket().set_option(tcp::no_delay(true), ignored);
                if constexpr (kTls) {
                    self->TlsHandshake();
                } else {
                    self->Upgrade();
                }
            });
    }

    void TlsHandshake() {
        if constexpr (kTls) {
            if (const std::string error = ConfigureTls(); !error.empty()) return Finish(error);
            auto self = std::static_pointer_cast<BeastTransport>(shared_from_this());
            ws_.next_layer().async_handshake(ssl::stream_base::client, [self](beast::error_code ec) {
                if (self->closed_) return self->Finish("closed");
                if (ec) {
                    std::string error = Describe("TLS handshake", ec);
                    // The error code says only that the handshake failed; the verify result names
                    // the reason, such as an expired certificate.
                    const long verify = SSL_get_verify_result(self->ws_.next_layer().native_handle());
                    if (verify != X509_V_OK)
                        error += std::string(" (") + X509_verify_cert_error_string(verify) + ")";
                    return self->Finish(error);
                }
                self->Upgrade();
            });
        }
    }

    // Peer verification is always on: the system store plus an optional extra file, the certificate chain
    // checked by OpenSSL, and the name checked both by OpenSSL (SSL_set1_host / IP) and by Asio's callback.
    std::string ConfigureTls() {
        beast::error_code ec;
        SSL_CTX_set_min_proto_version(tls_.native_handle(), TLS1_2_VERSION);
        tls_.set_default_verify_paths(ec);
        if (ec) return Describe("TLS trust store", ec);
        // An unreadable file fails the attempt instead of going on with the system store alone.
        if (!target_.extraCaFile.empty()) {
            tls_.load_verify_file(target_.extraCaFile, ec);
            if (ec) return Describe("TLS extra trust file", ec);
        }
        auto& stream = ws_.next_layer();
        stream.set_verify_mode(ssl::verify_peer, ec);
        if (ec) return Describe("TLS verify mode", ec);
        stream.set_verify_callback(ssl::host_name_verification(target_.host), ec);
        if (ec) return Describe("TLS verify callback", ec);

        SSL* native = stream.native_handle();
        beast::error_code notAddress;
        asio::ip::make_address(target_.host, notAddress);
        if (notAddress) {
            // SNI carries names only, never literal addresses.
            if (SSL_set_tlsext_host_name(native, target_.host.c_str()) != 1)
                return "TLS: cannot set server name";
            if (SSL_set1_host(native, target_.host.c_str()) != 1) return "TLS: cannot set expected host name";
        } else {
            // An address is matched against the certificate's IP entries, not its DNS names.
            X509_VERIFY_PARAM* param = SSL_get0_param(native);
            if (X509_VERIFY_PARAM_set1_ip_asc(param, target_.host.c_str()) != 1)
                return "TLS: cannot set expected address";
        }
        return {};
    }

    void Upgrade() {
        // A larger message makes the read fail, so AsyncRead() reports an error instead of growing
        // the buffer further.
        ws_.read_message_max(target_.maxMessageBytes);
        ws_.set_option(websocket::stream_base::decorator([](websocket::request_type& request) {
            request.set(beast::http::field::user_agent, "game-logclient");
        }));
        auto self = std::static_pointer_cast<BeastTransport>(shared_from_this());
        ws_.async_handshake(target_.hostHeader, target_.target, [self](beast::error_code ec) {
            if (self->closed_) return self->Finish("closed");
            if (ec) return self->Finish(Describe("WebSocket upgrade", ec));
            self->Finish({});
        });
    }

    asio::io_context& io_;
    WebSocketTarget target_;
    ssl::context tls_;  // before ws_: the TLS stream keeps a reference to it
    websocket::stream<NextLayer> ws_;
    beast::flat_buffer buffer_;
    std::string writing_;
    DoneHandler done_;
    std::shared_ptr<ResolveMailbox> mailbox_;
    // Never reset, so a new attempt after Close() needs a new transport.
    bool closed_ = false;
};

}  // namespace

// secure is read before target is moved from, and fixes the stream type for the transport's life.
std::shared_ptr<WebSocketTransport> WebSocketTransport::Create(asio::io_context& io, WebSocketTarget target) {
    if (target.secure) return std::make_shared<BeastTransport<true>>(io, std::move(target));
    return std::make_shared<BeastTransport<false>>(io, std::move(target));
}

}  // namespace engine::net
