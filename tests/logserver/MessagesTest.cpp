// The wire form of every log-server message: names, types, the round trip through the field tables, and
// what the decoder refuses.
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "game/services/logserver/LogMessages.h"
#include "game/services/logserver/MessageCodec.h"

namespace logservertest {
namespace {

using game::CSMessage;
using game::SCMessage;
using nlohmann::json;

// Pins the wire form of the log messages without an engine or a connection: member names, JSON
// types, encoding, decoding and debug text. The client messages are driven by one table, whose
// rows are looked up by class name through CSMessage::Create; the server messages are walked
// through SCMessage::Factories and matched against a map of events. Expected names are written out
// here and not read from the code under test, so a renamed or added member fails until the table
// is changed too. The last test changes the process's time zone and has to put it back.
std::set<std::string> Keys(const json& object) {
    std::set<std::string> keys;
    for (auto it = object.begin(); it != object.end(); ++it)
        keys.insert(it.key());
    return keys;
}

struct ClientCase {
    const char* className;
    const char* event;
    std::set<std::string> fields;  // besides clientTime
};

// An empty field set means the message carries clientTime and nothing else.
const ClientCase kClientCases[] = {
    {"CSInitSession",
     "cs_init_session",
     {"code", "gameId", "deviceId", "platform", "appVersion", "deviceName", "deviceOS", "fcmToken",
      "deviceModel", "screenWidth", "screenHeight", "systemMemorySize"}},
    {"CSLevelLog", "cs_level_log", {"level", "difficulty", "duration", "status", "where"}},
    {"CSInAppLog",
     "cs_inapp_log",
     {"productId", "transactionId", "purchaseToken", "currencyCode", "price", "where", "level"}},
    {"CSResourceLog",
     "cs_resource_log",
     {"flowType", "itemType", "itemId", "currency", "amount", "level", "valueBefore", "valueAfter",
      "detail"}},
    {"CSAdLog", "cs_ad_log", {"sessionId", "type", "adId", "adSource", "adName", "adWhere", "level"}},
    {"CSUpdateAdLog", "cs_update_ad_log", {"sessionId", "status"}},
    {"CSLoadGameLog", "cs_load_game_log", {"timeLoadGame", "level"}},
    {"CSSessionModeLog",
     "cs_session_mode_log",
     {"mode", "startTime", "endTime", "duration", "maxPassedLevel"}},
    {"CSFCMReceivedLog", "cs_fcm_received_log", {"messageId", "buttonClicked", "gameRunning"}},
    {"CSSubscribeTopicRsp", "cs_subscribe_topic_rsp", {"topicName", "subscribe", "success"}},
    {"CSForceClose", "cs_force_close", {}},
    {"CSForceUpdateVersion", "cs_force_update_version", {}},
};

// Every value replaced by one of the same JSON type that no default has, so a field that the decoder
// skips, truncates or reads into the wrong member shows up as a difference.
json Mutated(const json& message) {
    json out = message;
    int n = 0;
    // n makes numbers differ within one message, so two swapped fields show up. Objects are walked
    // in key order: for cs_load_game_log, clientTime gets 1700000000123, level 100001 and
    // timeLoadGame 100002.
    for (auto it = out.begin(); it != out.end(); ++it, ++n) {
        json& v = *it;
        if (v.is_boolean())
            v = !v.get<bool>();
        else if (v.is_number() && it.key() == "clientTime")
            v = int64_t{1700000000123} + n;  // beyond 32 bits
        else if (v.is_number())
            v = 100000 + n;
        else if (v.is_string() || v.is_null())
            v = "value-" + it.key();
        else if (v.is_object())
            v = json{{"key", "value-" + it.key()}};
    }
    return out;
}

TEST(LogMessages, ClientMessagesCarryExactlyTheirWireFieldsAndEvent) {
    for (const ClientCase& c : kClientCases) {
        SCOPED_TRACE(c.className);
        std::unique_ptr<CSMessage> message = CSMessage::Create(c.className);
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->GetEvent(), c.event);
        EXPECT_EQ(message->ClassName(), c.className);
        std::set<std::string> expected = c.fields;
        expected.insert("clientTime");
        const json encoded = message->ToJson();
        // Sets are compared whole, so a missing member and an extra one both fail.
        EXPECT_EQ(Keys(encoded), expected);
        EXPECT_TRUE(encoded["clientTime"].is_number_integer());
    }
    EXPECT_EQ(CSMessage::Create("CSNoSuchLog"), nullptr);
}

TEST(LogMessages, EveryClientMessageSurvivesTheRoundTripThroughItsFieldTable) {
    for (const ClientCase& c : kClientCases) {
        SCOPED_TRACE(c.className);
        // The message's own encoding serves as the template, so a new field is covered here
        // without a change to this test.
        const json wanted = Mutated(CSMessage::Create(c.className)->ToJson());
        // A fresh message, so whatever differs from the defaults must have come from the decoder.
        std::unique_ptr<CSMessage> decoded = CSMessage::Create(c.className);
        std::string error;
        ASSERT_TRUE(decoded->FromJson(wanted, error)) << error;
        EXPECT_EQ(decoded->ToJson(), wanted);
        // A copy (the important queue keeps copies) keeps every field too.
        EXPECT_EQ(decoded->Clone()->ToJson(), wanted);
    }
}

TEST(LogMessages, AbsentStringsAreNullAndTheDetailIsAnObject) {
    game::CSInitSession session;
    // An unset string is written as null; the member is still there, as the field sets above need
    // it.
    EXPECT_TRUE(session.ToJson()["fcmToken"].is_null());
    session.fcmToken = "token";
    EXPECT_EQ(session.ToJson()["fcmToken"], "token");

    game::CSResourceLog resource;
    EXPECT_EQ(resource.ToJson()["detail"], json::object());
    resource.detail = {{"b", "2"}, {"a", "1"}};
    EXPECT_EQ(resource.ToJson()["detail"], (json{{"a", "1"}, {"b", "2"}}));
}

TEST(LogMessages, ServerClassesCoverEveryServerEventWithTheirFields) {
    const std::set<std::string> base = {"status", "message", "timeServer", "localTimeString"};
    const std::map<std::string, std::set<std::string>> own = {
        {"sc_init_session", {"code"}},
        {"sc_client_config",
         {"logAd", "logLevel", "logInapp", "logResource", "logTimeLoadGame", "logSessionMode",
          "updateAccount"}},
        {"sc_remote_config", {"remoteConfigData", "mapKeyValue"}},
        {"sc_subscribe_topic", {"subscribe", "topicName"}},
        {"sc_ad_log", {"sessionId"}},
        {"sc_update_ad_log", {}},
        {"sc_session_mode_log", {}},
        {"sc_load_game_log", {}},
        {"sc_force_close", {}},
        {"sc_force_update_version", {}},
    };
    std::set<std::string> seen;
    for (const auto& factory : SCMessage::Factories()) {
        std::unique_ptr<SCMessage> message = factory();
        const std::string event(message->GetEvent());
        SCOPED_TRACE(event);
        // Must end the test when it fails, because own.at(event) below would throw for an unknown
        // event.
        ASSERT_TRUE(own.contains(event));
        EXPECT_TRUE(seen.insert(event).second) << "two classes for one event";
        std::set<std::string> expected = base;
        expected.insert(own.at(event).begin(), own.at(event).end());
        EXPECT_EQ(Keys(message->ToJson()), expected);
    }
    // Every event seen is in the map, so equal sizes mean that no event in the map lacks a class.
    EXPECT_EQ(seen.size(), own.size());
}

struct DecodeCase {
    const char* what;
    json payload;
    bool accepted;
    int32_t code;  // after decoding into a fresh message (default -1)
};

TEST(LogMessages, DecodingTakesWholeNumbersInRangeAndRefusesWrongShapes) {
    // A number is taken by value and not by spelling: 7.0 passes as 7, 7.5 does not. 1 << 31 is
    // 2147483648, one more than a signed 32-bit integer holds. A null member counts as absent and
    // leaves the default of -1, while a payload that is null itself is refused.
    const DecodeCase cases[] = {
        {"plain", {{"code", 7}}, true, 7},
        {"whole float", {{"code", 7.0}}, true, 7},
        {"unknown members", {{"code", 7}, {"extra", {1, 2}}}, true, 7},
        {"missing member", json::object(), true, -1},
        {"null member", {{"code", nullptr}}, true, -1},
        {"negative", {{"code", -5}}, true, -5},
        {"fraction", {{"code", 7.5}}, false, -1},
        {"too large for 32 bits", {{"code", int64_t{1} << 31}}, false, -1},
        {"huge float", {{"code", 1e20}}, false, -1},
        {"text", {{"code", "7"}}, false, -1},
        {"boolean", {{"code", true}}, false, -1},
        {"array", json::array({1, 2}), false, -1},
        {"null", json(), false, -1},
        {"string", "sc_init_session", false, -1},
        {"bad base field", {{"code", 7}, {"status", "ok"}}, false, 7},
    };
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.what);
        game::SCInitSession message;
        std::string error;
        EXPECT_EQ(message.FromJson(c.payload, error), c.accepted);
        EXPECT_EQ(error.empty(), c.accepted) << error;
        if (c.accepted) {
            EXPECT_EQ(message.code, c.code);
        }
    }
}

TEST(LogMessages, SixtyFourBitFieldsKeepTheirFullRange) {
    game::CSLoadGameLog message;
    std::string error;
    ASSERT_TRUE(
        message.FromJson({{"timeLoadGame", int64_t{9007199254740993}}, {"clientTime", INT64_MIN}}, error))
        << error;
    // 2^53 + 1 is the first whole number a double cannot hold; a detour through one would give
    // 9007199254740992.
    EXPECT_EQ(message.timeLoadGame, int64_t{9007199254740993});
    EXPECT_EQ(message.clientTime, INT64_MIN);
    // Above the largest signed 64-bit value, about 9.22e18.
    EXPECT_FALSE(message.FromJson({{"timeLoadGame", 9.3e18}}, error));
    // 9223372036854775808, one past that limit; it must be refused and not wrap round to
    // INT64_MIN.
    EXPECT_FALSE(message.FromJson({{"timeLoadGame", uint64_t{1} << 63}}, error));
}

TEST(LogMessages, DebugTextShowsIdentifiersOnlyInPart) {
    game::CSInitSession session;
    session.deviceId = "3f2a9c1e-0000-4000-8000-1234567890ab";
    session.fcmToken = "fcm-token-that-is-long-and-secret";
    session.deviceName = "tester-laptop";
    const std::string text = session.DebugText();
    // npos means not found: the whole token must not show, and neither may the last group of the
    // device id.
    EXPECT_EQ(text.find("fcm-token-that-is-long-and-secret"), std::string::npos) << text;
    EXPECT_EQ(text.find("1234567890ab"), std::string::npos) << text;
    EXPECT_NE(text.find("3f2a"), std::string::npos) << text;  // enough to tell two devices apart
    EXPECT_NE(text.find("tester-laptop"), std::string::npos) << text;

    game::CSInAppLog purchase;
    purchase.purchaseToken = "purchase-secret-0123456789";
    purchase.transactionId = "transaction-secret-0123456789";
    purchase.productId = "coins_1";
    const std::string bought = purchase.DebugText();
    EXPECT_EQ(bought.find("purchase-secret-0123456789"), std::string::npos) << bought;
    EXPECT_EQ(bought.find("transaction-secret-0123456789"), std::string::npos) << bought;
    EXPECT_NE(bought.find("coins_1"), std::string::npos) << bought;
    EXPECT_EQ(purchase.ToJson()["purchaseToken"], "purchase-secret-0123456789") << "sent whole";
}

TEST(LogMessages, ClientTimeFollowsTheLocalClockAndZone) {
    const char* old = std::getenv("TZ");
    // Copied at once, because setenv may invalidate the text getenv returned. From here on old
    // serves just to tell whether TZ was set.
    const std::string saved = old ? old : "";
    // POSIX zone strings need no zone database: "XYZ-7" is seven hours east of UTC.
    for (const auto& [zone, hours] : {std::pair{"XYZ-7", 7}, std::pair{"XYZ+3", -3}, std::pair{"UTC0", 0}}) {
        SCOPED_TRACE(zone);
        setenv("TZ", zone, 1);
        // Makes the C library read the changed TZ.
        tzset();
        const int64_t utc = std::chrono::duration_cast<std::chrono::milliseconds>(
                                std::chrono::system_clock::now().time_since_epoch())
                                .count();
        // clientTime is filled in when the message is constructed, so the temporary has to be made
        // after the zone change. For XYZ-7 it must lie 7 * 3600000 = 25200000 ms ahead of UTC, for
        // XYZ+3 10800000 ms behind.
        const int64_t local = game::CSLevelLog{}.clientTime;
        // Within a minute of UTC plus the offset: the two clocks were read a moment apart.
        EXPECT_NEAR(static_cast<double>(local - utc), hours * 3600000.0, 60000.0);
    }
    // Reached even when a check above fails, as EXPECT does not leave the function. A TZ that was
    // not set is removed and not set to empty text, which would be another setting.
    if (old)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

}  // namespace
}  // namespace logservertest
