/*
 * Checks how Url::Parse takes an address apart and how the parsed Url puts it back together as a
 * request target, a Host header and a form fit for logs. One table pairs accepted addresses with
 * the expected result of each accessor, and another lists addresses that must fail with a reason.
 * Between them, one test passes caller parameters to Target and follows their encoding and order.
 * The accepting tests assert Ok before they read Value.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/net/Url.h"

namespace engine::net {
namespace {

// The port is the one to connect to, so it is 80 or 443 when the address names none. In that case
// hostHeader carries no port, while redacted still spells it out. An IPv6 host is held without
// brackets, and both text forms put them back.
struct UrlCase {
    std::string text;
    bool secure;
    std::string host;
    uint16_t port;
    std::string target;  // with no extra parameters
    std::string hostHeader;
    std::string redacted;
};

TEST(Url, ParsesAddressesAndKeepsThePathExactly) {
    const std::vector<UrlCase> cases = {
        {"ws://127.0.0.1:12244/publish/", false, "127.0.0.1", 12244, "/publish/?EIO=4&transport=websocket",
         "127.0.0.1:12244", "ws://127.0.0.1:12244/publish/"},
        {"wss://Logs.Example.com/publish/?token=abc", true, "logs.example.com", 443,
         "/publish/?token=abc&EIO=4&transport=websocket", "logs.example.com",
         "wss://logs.example.com:443/publish/"},
        {"ws://[::1]:8080/publish/", false, "::1", 8080, "/publish/?EIO=4&transport=websocket", "[::1]:8080",
         "ws://[::1]:8080/publish/"},
        {"ws://host", false, "host", 80, "/socket.io/?EIO=4&transport=websocket", "host",
         "ws://host:80/socket.io/"},
        {"ws://host:81?x=1#frag", false, "host", 81, "/socket.io/?x=1&EIO=4&transport=websocket", "host:81",
         "ws://host:81/socket.io/"},
        {"https://host:8443/publish", true, "host", 8443, "/publish?EIO=4&transport=websocket", "host:8443",
         "wss://host:8443/publish"},
        {"WS://host/a%20b/", false, "host", 80, "/a%20b/?EIO=4&transport=websocket", "host",
         "ws://host:80/a%20b/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = Url::Parse(c.text);
        ASSERT_TRUE(parsed.Ok()) << parsed.Error();
        const Url& url = parsed.Value();
        EXPECT_EQ(url.Secure(), c.secure);
        EXPECT_EQ(url.Host(), c.host);
        EXPECT_EQ(url.Port(), c.port);
        EXPECT_EQ(url.Target({}), c.target);
        EXPECT_EQ(url.HostHeader(), c.hostHeader);
        EXPECT_EQ(url.Redacted(), c.redacted);
    }
}

TEST(Url, AppendsCallerParametersEncodedBeforeTheEngineParameters) {
    const auto parsed = Url::Parse("ws://127.0.0.1:12244/publish/?token=s3cret");
    ASSERT_TRUE(parsed.Ok());
    // The last pair holds characters that would otherwise split the query: & becomes %26 and =
    // becomes %3D. A space becomes %20, not a plus sign, and the two UTF-8 bytes are escaped one
    // by one as %C3%A9.
    const std::vector<QueryParam> params = {
        {"version", "1.2.3"}, {"platform", "android"},
        {"timezone", "-3"},   {"language", "Chinese (Simplified)"},
        {"code", "-1"},       {"odd key", "a&b=c/d?\xc3\xa9"},
    };
    EXPECT_EQ(parsed.Value().Target(params),
              "/publish/"
              "?token=s3cret&version=1.2.3&platform=android&timezone=-3&language=Chinese%20%28Simplified%29"
              "&code=-1&odd%20key=a%26b%3Dc%2Fd%3F%C3%A9&EIO=4&transport=websocket");
    EXPECT_EQ(parsed.Value().Redacted().find("s3cret"), std::string::npos);
}

TEST(Url, RefusesAddressesItCannotUseSafely) {
    // Ports 0 and 65536 sit just outside the valid range of 1 to 65535. A raw CR LF would end a
    // line of the HTTP request early, so it is refused in the host and in the path alike.
    const std::vector<std::string> cases = {
        "",
        "127.0.0.1:12244/publish/",  // no scheme
        "ftp://host/",
        "ws://",
        "ws:///publish/",
        "ws://:80/",
        "ws://host:/",
        "ws://host:0/",
        "ws://host:65536/",
        "ws://host:123456/",
        "ws://host:8o/",
        "ws://user:password@host/",  // credentials do not belong in a logged address
        "ws://[::1/",
        "ws://[::1]x/",
        "ws://[zz::1]/",
        "ws://ho st/",
        "ws://host\r\nX-Injected: 1/",
        "ws://host/pa th/",
        "ws://host/p\r\nX-Injected: 1",
        "ws://host/p?q=\x01",
        "ws://host/caf\xc3\xa9/",  // must arrive percent-encoded
    };
    for (const auto& text : cases) {
        SCOPED_TRACE(text);
        const auto parsed = Url::Parse(text);
        EXPECT_FALSE(parsed.Ok());
        EXPECT_FALSE(parsed.Error().empty());
        // The reason never repeats the address, which may hold a token.
        if (!text.empty()) {
            EXPECT_EQ(parsed.Error().find(text), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace engine::net
