/*
 * Splits a WebSocket address into its parts and builds from them the strings that an upgrade
 * request and a log line need. Parse() cuts the text in steps: scheme, fragment, authority, host
 * and port, then path and query, and returns an object only if each step succeeds. Target(),
 * HostHeader() and Redacted() then join the stored parts without checking them again.
 */
#include "engine/net/Url.h"

#include <cctype>

namespace engine::net {
namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    // tolower() is undefined for negative values, which a plain char can hold for bytes from 0x80
    // up, hence the cast.
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool IsUnreserved(unsigned char c) {
    return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~';
}

// Path and query bytes go into the request line as they are, so anything that could split or bend it is
// refused: control bytes, space, DEL, and non-ASCII (which the caller should have percent-encoded).
bool IsSafeTargetText(std::string_view text) {
    for (unsigned char c : text) {
        if (c <= 0x20 || c >= 0x7f || c == '"' || c == '<' || c == '>' || c == '\\' || c == '^' || c == '`' ||
            c == '{' || c == '|' || c == '}')
            return false;
    }
    return true;
}

bool IsHostNameChar(unsigned char c) {
    return std::isalnum(c) || c == '-' || c == '.' || c == '_';
}

}  // namespace

Result<Url> Url::Parse(std::string_view text) {
    Url url;
    const auto schemeEnd = text.find("://");
    if (schemeEnd == std::string_view::npos) return Result<Url>::Fail("missing scheme (ws:// or wss://)");
    const std::string scheme = Lower(text.substr(0, schemeEnd));
    if (scheme == "ws" || scheme == "http") {
        url.secure_ = false;
    } else if (scheme == "wss" || scheme == "https") {
        url.secure_ = true;
    } else {
        return Result<Url>::Fail("unsupported scheme (use ws:// or wss://)");
    }
    std::string_view rest = text.substr(schemeEnd + 3);

    // The fragment never travels.
    if (const auto hash = rest.find('#'); hash != std::string_view::npos) rest = rest.substr(0, hash);

    const auto authorityEnd = rest.find_first_of("/?");
    const std::string_view authority = rest.substr(0, authorityEnd);
    rest = authorityEnd == std::string_view::npos ? std::string_view() : rest.substr(authorityEnd);

    if (authority.find('@') != std::string_view::npos)
        return Result<Url>::Fail("user info in the address is not supported");

    std::string_view hostPart;
    std::string_view portPart;
    bool hasPort = false;
    if (!authority.empty() && authority.front() == '[') {
        const auto close = authority.find(']');
        if (close == std::string_view::npos) return Result<Url>::Fail("unterminated IPv6 address");
        // "[::1]:8080" has its closing bracket at 4, so the host is "::1" and the rest is ":8080".
        hostPart = authority.substr(1, close - 1);
        const std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':') return Result<Url>::Fail("unexpected text after IPv6 address");
            hasPort = true;
            portPart = after.substr(1);
        }
        // Checks the characters only, not the grouping of the address; a zone id fails because of
        // its '%'.
        for (unsigned char c : hostPart)
            if (!std::isxdigit(c) && c != ':' && c != '.') return Result<Url>::Fail("bad IPv6 address");
        url.ipv6_ = true;
    } else {
        // The first colon splits, so an IPv6 address without brackets does not get through: "::1"
        // leaves an empty host.
        const auto colon = authority.find(':');
        hostPart = authority.substr(0, colon);
        if (colon != std::string_view::npos) {
            hasPort = true;
            portPart = authority.substr(colon + 1);
        }
        for (unsigned char c : hostPart)
            if (!IsHostNameChar(c)) return Result<Url>::Fail("bad character in host name");
    }
    if (hostPart.empty()) return Result<Url>::Fail("missing host");
    url.host_ = Lower(hostPart);

    if (hasPort) {
        // Five digits at most keep the number within 99999, so it cannot overflow before the range
        // check. "host:" with nothing after the colon is an error, not the default port.
        if (portPart.empty() || portPart.size() > 5) return Result<Url>::Fail("bad port");
        uint32_t port = 0;
        for (unsigned char c : portPart) {
            if (!std::isdigit(c)) return Result<Url>::Fail("bad port");
            port = port * 10 + (c - '0');
        }
        if (port == 0 || port > 65535) return Result<Url>::Fail("port out of range");
        url.port_ = static_cast<uint16_t>(port);
    } else {
        url.port_ = url.secure_ ? 443 : 80;
    }

    const auto queryStart = rest.find('?');
    std::string_view path = rest.substr(0, queryStart);
    std::string_view query =
        queryStart == std::string_view::npos ? std::string_view() : rest.substr(queryStart + 1);
    if (!IsSafeTargetText(path) || !IsSafeTargetText(query))
        return Result<Url>::Fail("path or query holds characters that must be percent-encoded");
    // Only an empty path gets the default; "/" stays "/".
    url.path_ = path.empty() ? "/socket.io/" : std::string(path);
    url.query_ = std::string(query);
    return Result<Url>::Of(std::move(url));
}

// Works byte by byte, so a space becomes %20 and a two-byte UTF-8 character two escapes. '%'
// itself becomes %25, so text must be encoded only once.
std::string Url::PercentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        if (IsUnreserved(c)) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0xf]);
        }
    }
    return out;
}

std::string Url::Target(const std::vector<QueryParam>& extra) const {
    std::string target = path_;
    // Each piece ends with '&', so the fixed tail can follow directly: path "/p/" with extra {k,
    // "a b"} gives "/p/?k=a%20b&EIO=4&transport=websocket". A key present in both query_ and extra
    // is sent twice.
    target.push_back('?');
    if (!query_.empty()) {
        target += query_;
        target.push_back('&');
    }
    for (const auto& param : extra) {
        target += PercentEncode(param.key);
        target.push_back('=');
        target += PercentEncode(param.value);
        target.push_back('&');
    }
    target += "EIO=4&transport=websocket";
    return target;
}

std::string Url::HostHeader() const {
    std::string out = ipv6_ ? "[" + host_ + "]" : host_;
    // The default depends on the scheme: port 443 is left out for wss but written for ws.
    if (port_ != (secure_ ? 443 : 80)) out += ":" + std::to_string(port_);
    return out;
}

std::string Url::Redacted() const {
    std::string out = secure_ ? "wss://" : "ws://";
    out += ipv6_ ? "[" + host_ + "]" : host_;
    out += ":" + std::to_string(port_);
    out += path_;
    return out;
}

}  // namespace engine::net
