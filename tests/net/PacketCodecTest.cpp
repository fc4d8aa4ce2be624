/*
 * Checks the two packet layers on plain strings, without a connection. An Engine.IO frame is a
 * type digit plus data; the data of a message frame is a Socket.IO packet, made of a type digit,
 * an optional namespace ending in a comma, optional id digits and optional JSON. The tests walk
 * tables of inputs: well-formed ones are decoded, compared and encoded again, malformed ones must
 * come back as a failed result. Encoding and the split of an event into name and arguments have
 * tests of their own.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/net/EngineIoPacket.h"
#include "engine/net/SocketIoPacket.h"

namespace engine::net {
namespace {

using nlohmann::json;

struct EngineIoCase {
    std::string frame;
    EngineIoType type;
    std::string data;
};

TEST(EngineIoPacket, DecodesEveryTypeAndEncodesBackTheSameFrame) {
    // Just the first digit belongs to this layer: in 42["ev",1] the 4 means Message and the 2
    // stays in the data. The last case gives its lengths because a literal would otherwise end at
    // the zero byte, which has to pass through unchanged.
    const std::vector<EngineIoCase> cases = {
        {"0{\"sid\":\"a\"}", EngineIoType::Open, "{\"sid\":\"a\"}"},
        {"1", EngineIoType::Close, ""},
        {"2", EngineIoType::Ping, ""},
        {"3probe", EngineIoType::Pong, "probe"},
        {"42[\"ev\",1]", EngineIoType::Message, "2[\"ev\",1]"},
        {"5", EngineIoType::Upgrade, ""},
        {"6", EngineIoType::Noop, ""},
        {std::string("4\0x", 3), EngineIoType::Message, std::string("\0x", 2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame);
        const auto decoded = EngineIoPacket::Decode(c.frame);
        ASSERT_TRUE(decoded.Ok()) << decoded.Error();
        EXPECT_EQ(decoded.Value().type, c.type);
        EXPECT_EQ(decoded.Value().data, c.data);
        EXPECT_EQ(decoded.Value().Encode(), c.frame);
    }
}

TEST(EngineIoPacket, RefusesEmptyAndUnknownFrames) {
    // Types end at 6, so "7" is the first digit past the range. The byte 0xff is negative where
    // char is signed, which a check of the upper bound alone would let through.
    for (const std::string& frame : {std::string(), std::string("7"), std::string("x2"), std::string("\xff"),
                                     std::string(1, '\0'), std::string("-1")}) {
        SCOPED_TRACE(frame);
        const auto decoded = EngineIoPacket::Decode(frame);
        EXPECT_FALSE(decoded.Ok());
        EXPECT_FALSE(decoded.Error().empty());
    }
}

TEST(EngineIoPacket, ReadsTheServerHandshake) {
    const auto decoded = EngineIoPacket::DecodeHandshake(
        R"({"sid":"sFNoI-yYS0TLUxVeAAAA","upgrades":["websocket"],"pingInterval":25000,"pingTimeout":20000,"maxPayload":1000000})");
    ASSERT_TRUE(decoded.Ok()) << decoded.Error();
    EXPECT_EQ(decoded.Value().sid, "sFNoI-yYS0TLUxVeAAAA");
    EXPECT_EQ(decoded.Value().pingInterval.count(), 25000);
    EXPECT_EQ(decoded.Value().pingTimeout.count(), 20000);
    EXPECT_EQ(decoded.Value().maxPayload, 1000000u);
}

TEST(EngineIoPacket, RefusesHandshakesThatWouldBreakTheHeartbeat) {
    // The interval has to be a positive whole number that fits a timer: 18446744073709551615 is
    // 2^64 - 1, twice the range of a signed 64-bit count. The row of open brackets must end in a
    // failed result despite its depth.
    const std::vector<std::string> cases = {
        "",
        "not json",
        "[]",
        R"({"pingInterval":25000,"pingTimeout":20000})",                       // no sid
        R"({"sid":"","pingInterval":25000,"pingTimeout":20000})",              // empty sid
        R"({"sid":7,"pingInterval":25000,"pingTimeout":20000})",               // sid not text
        R"({"sid":"a","pingTimeout":20000})",                                  // no interval
        R"({"sid":"a","pingInterval":0,"pingTimeout":20000})",                 // zero
        R"({"sid":"a","pingInterval":-5,"pingTimeout":20000})",                // negative
        R"({"sid":"a","pingInterval":"25000","pingTimeout":20000})",           // text
        R"({"sid":"a","pingInterval":2.5,"pingTimeout":20000})",               // fraction
        R"({"sid":"a","pingInterval":1e300,"pingTimeout":20000})",             // huge float
        R"({"sid":"a","pingInterval":18446744073709551615,"pingTimeout":1})",  // overflows any timer
        R"({"sid":"a","pingInterval":25000,"pingTimeout":20000)",              // truncated
        std::string(100000, '['),
    };
    for (const auto& text : cases) {
        // Cut to 80 characters, or the case of 100000 brackets would fill the failure output.
        SCOPED_TRACE(text.substr(0, 80));
        EXPECT_FALSE(EngineIoPacket::DecodeHandshake(text).Ok());
    }
}

struct SocketIoGood {
    std::string text;
    SocketIoType type;
    std::string nsp;
    // Empty means the packet carries no id or no JSON, which is different from id 0 and from a
    // JSON null.
    std::optional<uint64_t> id;
    std::optional<json> data;
};

TEST(SocketIoPacket, DecodesWellFormedPackets) {
    // The digits after the type are the id: 212["ev",1,2] is type 2 with id 12, and 2/chat,7["ev"]
    // has its id after the comma. json::array is spelled out because a brace list of name and
    // value pairs would become an object.
    const std::vector<SocketIoGood> cases = {
        {"0", SocketIoType::Connect, "/", {}, {}},
        {R"(0{"sid":"abc"})", SocketIoType::Connect, "/", {}, json{{"sid", "abc"}}},
        {R"(0/admin,{"sid":"x"})", SocketIoType::Connect, "/admin", {}, json{{"sid", "x"}}},
        {"1", SocketIoType::Disconnect, "/", {}, {}},
        {"1/admin,", SocketIoType::Disconnect, "/admin", {}, {}},
        {R"(2["sc_init_session",{"code":1000}])",
         SocketIoType::Event,
         "/",
         {},
         json::array({"sc_init_session", {{"code", 1000}}})},
        {R"(2/chat,["ev"])", SocketIoType::Event, "/chat", {}, json::array({"ev"})},
        {R"(212["ev",1,2])", SocketIoType::Event, "/", 12u, json::array({"ev", 1, 2})},
        {R"(2/chat,7["ev"])", SocketIoType::Event, "/chat", 7u, json::array({"ev"})},
        {R"(31["ok"])", SocketIoType::Ack, "/", 1u, json::array({"ok"})},
        {R"(4{"message":"not authorized"})",
         SocketIoType::ConnectError,
         "/",
         {},
         json{{"message", "not authorized"}}},
        {R"(4"denied")", SocketIoType::ConnectError, "/", {}, json("denied")},
        {"2[\"caf\xc3\xa9\"]", SocketIoType::Event, "/", {}, json::array({"caf\xc3\xa9"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto decoded = SocketIoPacket::Decode(c.text);
        ASSERT_TRUE(decoded.Ok()) << decoded.Error();
        const SocketIoPacket& p = decoded.Value();
        EXPECT_EQ(p.type, c.type);
        EXPECT_EQ(p.nsp, c.nsp);
        EXPECT_EQ(p.id, c.id);
        EXPECT_EQ(p.data, c.data);
        // Whatever we decode, we can encode, and it decodes to the same packet.
        const auto again = SocketIoPacket::Decode(p.Encode());
        ASSERT_TRUE(again.Ok()) << again.Error();
        // Compares packets, not text, so a different spacing or key order does not count as a
        // change.
        EXPECT_EQ(again.Value(), p);
    }
}

TEST(SocketIoPacket, RefusesMalformedAndBinaryPackets) {
    // The long id is type 2 followed by 16 digits. In the last case the 70 arrays sit inside an
    // object inside the event array, 72 levels in total, while the case before it goes 100001
    // deep.
    const std::vector<std::string> cases = {
        "",
        "9",
        "x",
        "-",
        R"(51-["ev",{"_placeholder":true,"num":0}])",  // binary event
        R"(61-[{"_placeholder":true,"num":0}])",       // binary ack
        "2",                                           // event without payload
        "2{}",                                         // event payload not an array
        "2[]",                                         // no name
        "2[1]",                                        // name not text
        "2[null]",
        R"(2["ev")",    // truncated
        R"(2["ev"]x)",  // trailing garbage
        R"(2["ev"],["ev2"])",
        "2[\"\xff\"]",    // invalid UTF-8
        "2[\"ev\x01\"]",  // raw control byte in a string
        "2/chat",         // namespace, then nothing
        "1{}",            // disconnect with payload
        "0[]",            // connect answer not an object
        "0\"sid\"",
        "4",  // connect error without reason
        "4[1]",
        "3",  // ack without arguments
        "3{}",
        "21234567890123456[\"ev\"]",                 // id longer than any real one
        "2/" + std::string(300, 'n') + ",[\"ev\"]",  // namespace too long
        "2[\"ev\"," + std::string(100000, '[') + std::string(100000, ']') + "]",  // nesting bomb
        "2[\"ev\",{\"a\":" + std::string(70, '[') + std::string(70, ']') + "}]",  // just past the limit
    };
    for (const auto& text : cases) {
        SCOPED_TRACE(text.substr(0, 80));
        const auto decoded = SocketIoPacket::Decode(text);
        EXPECT_FALSE(decoded.Ok());
        EXPECT_FALSE(decoded.Error().empty());
    }
}

TEST(SocketIoPacket, EncodesWhatTheServerExpects) {
    // No namespace is set here or on goodbye, and both encode to the bare digit: the default
    // namespace is not written out.
    SocketIoPacket connect;
    connect.type = SocketIoType::Connect;
    SocketIoPacket goodbye;
    goodbye.type = SocketIoType::Disconnect;
    SocketIoPacket withNamespaceAndId = SocketIoPacket::MakeEvent("x", nullptr);
    withNamespaceAndId.nsp = "/chat";
    withNamespaceAndId.id = 7;

    // The payload is one argument whatever its type: the array [1,2] is nested and not spread, and
    // a null is written as null. In the last case the stray byte 0xff becomes ef bf bd, the UTF-8
    // replacement character.
    const std::vector<std::pair<SocketIoPacket, std::string>> cases = {
        {connect, "0"},
        {goodbye, "1"},
        {SocketIoPacket::MakeEvent("cs_level_log", {{"level", 3}, {"status", "pass"}}),
         R"(2["cs_level_log",{"level":3,"status":"pass"}])"},
        {SocketIoPacket::MakeEvent("list", json::array({1, 2})), R"(2["list",[1,2]])"},
        {withNamespaceAndId, R"(2/chat,7["x",null])"},
        // Game text that is not valid UTF-8 must not throw out of Emit.
        {SocketIoPacket::MakeEvent("ev", "bad\xff"), "2[\"ev\",\"bad\xef\xbf\xbd\"]"},
    };
    for (const auto& [packet, text] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(packet.Encode(), text);
    }
}

TEST(SocketIoPacket, SplitsAnEventIntoNameAndArguments) {
    const auto decoded = SocketIoPacket::Decode(R"(2["sc_subscribe_topic",{"topicName":"news"},2])");
    ASSERT_TRUE(decoded.Ok());
    EXPECT_EQ(decoded.Value().EventName(), "sc_subscribe_topic");
    // The name is taken off and the remaining elements keep their order and types, here an object
    // and the number 2.
    EXPECT_EQ(decoded.Value().EventArgs(), json::array({{{"topicName", "news"}}, 2}));
}

}  // namespace
}  // namespace engine::net
