// The address of a Socket.IO endpoint: ws:// or wss://, host, port and the Engine.IO path. The path is the
// server's mount point and is kept byte for byte, trailing slash included ("/publish/"): the server matches
// it as a prefix and does not answer "/publish?EIO=4".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/Result.h"

namespace engine::net {

/// One query parameter in plain (not yet percent-encoded) text.
struct QueryParam {
    std::string key;
    std::string value;
};

class Url {
public:
    /// Parses "ws://host[:port][/path][?query]" or "wss://..." (http/https are taken as ws/wss). A missing
    /// path means "/socket.io/"; a missing port 80 or 443. Refuses user info, bad ports and control bytes.
    static Result<Url> Parse(std::string_view text);

    /// The WebSocket request target: path, the URL's own query, then `extra` (percent-encoded) and
    /// "EIO=4&transport=websocket".
    std::string Target(const std::vector<QueryParam>& extra) const;
    /// Value for the Host header: host (IPv6 in brackets) plus ":port" unless it is the scheme's default.
    std::string HostHeader() const;
    /// "wss://host:port/path" without the query, which may carry tokens: the form to put in a log.
    std::string Redacted() const;

    bool Secure() const { return secure_; }
    /// Host name or address, IPv6 without brackets.
    const std::string& Host() const { return host_; }
    uint16_t Port() const { return port_; }
    const std::string& Path() const { return path_; }
    /// The query as written in the URL, without '?' (already encoded).
    const std::string& Query() const { return query_; }

    /// RFC 3986 percent-encoding of everything but unreserved characters.
    static std::string PercentEncode(std::string_view text);

private:
    bool secure_ = false;
    bool ipv6_ = false;
    std::string host_;
    uint16_t port_ = 0;
    std::string path_;
    std::string query_;
};

}  // namespace engine::net
