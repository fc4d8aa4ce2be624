// One WebSocket connection (ws:// or wss://) for the Socket.IO client: resolve, TCP connect, TLS with peer
// and host-name verification, WebSocket upgrade, then whole-message reads and writes. Every call and every
// completion runs on the client's I/O thread; completions after Close() report an error and touch nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace boost::asio {
class io_context;
}

namespace engine::net {

struct WebSocketTarget {
    bool secure = false;
    std::string host;
    uint16_t port = 0;
    /// Value of the Host header ("host:port").
    std::string hostHeader;
    /// Request target, path and query ("/publish/?EIO=4&transport=websocket").
    std::string target;
    /// PEM file of extra trusted certificates, added to the system store (empty: system store only).
    std::string extraCaFile;
    /// Largest message accepted from the peer, bytes.
    std::size_t maxMessageBytes = 4u << 20;
};

class WebSocketTransport : public std::enable_shared_from_this<WebSocketTransport> {
public:
    /// An empty error means success. Error texts name the failed step and never hold the query.
    using DoneHandler = std::function<void(const std::string& error)>;
    using ReadHandler = std::function<void(const std::string& error, std::string message, bool binary)>;

    /// A new, unconnected transport for `target` bound to `io`.
    static std::shared_ptr<WebSocketTransport> Create(boost::asio::io_context& io, WebSocketTarget target);
    virtual ~WebSocketTransport() = default;

    /// Resolves, connects, verifies (wss) and upgrades. Name lookups run off the I/O thread so Close() never
    /// waits for a slow resolver.
    virtual void AsyncConnect(DoneHandler done) = 0;
    /// Reads one whole message. One read at a time.
    virtual void AsyncRead(ReadHandler done) = 0;
    /// Writes one text message. One write at a time.
    virtual void AsyncWrite(std::string text, DoneHandler done) = 0;
    /// Closes the socket at once; pending operations complete with an error. Safe to call twice, and from
    /// the owner's thread once the I/O thread has stopped.
    virtual void Close() = 0;
};

}  // namespace engine::net
