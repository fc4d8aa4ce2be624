// The log-server messages: one class per event, client messages derived from CSMessage and server messages
// from SCMessage. A message is one declaration: its class name and event name (`kClassName`, `kEvent`),
// its fields listed once in `Fields()`, the identifying ones as Secret, and its entry in ClientMessages or
// ServerMessages at the end of this file (a message left out does not compile). MessageCodec turns the
// field list into the JSON the server sees and back, so the names below are the wire names; the classes
// the important-message file can hold, the events the client listens to and the debug log's masking all
// follow from the lists. A message is data: the log-server client (ILogSender) sends it.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/core/RecordField.h"
#include "game/services/logserver/MessageCodec.h"

namespace game {

class ILogSender;

// ---------------------------------------------------------------------------------------------------------
// Client messages

/// Base of every message the game sends.
class CSMessage {
public:
    /// Local wall-clock time when the message was built, ms since 1970-01-01 00:00 of the local clock.
    int64_t clientTime = LocalClientTime();

    virtual ~CSMessage() = default;

    /// The event name, e.g. "cs_level_log".
    virtual std::string_view GetEvent() const = 0;
    /// The class name, e.g. "CSLevelLog"; the important-message file stores it to rebuild the message.
    virtual std::string_view ClassName() const = 0;
    virtual nlohmann::json ToJson() const = 0;
    /// The JSON form as one line for the debug log, identifiers cut to their first characters.
    virtual std::string DebugText() const = 0;
    /// Reads the fields from a JSON object; false with `error` when it has the wrong shape.
    virtual bool FromJson(const nlohmann::json& object, std::string& error) = 0;
    virtual std::unique_ptr<CSMessage> Clone() const = 0;

    static constexpr auto BaseFields() { return std::tuple{Field{"clientTime", &CSMessage::clientTime}}; }

    /// A default message of the named class ("CSLevelLog"), or null for a name no class has.
    static std::unique_ptr<CSMessage> Create(std::string_view className);
    /// Now on the local clock, ms: UTC ms plus the local zone's current offset.
    static int64_t LocalClientTime();

protected:
    CSMessage() = default;
    CSMessage(const CSMessage&) = default;
    CSMessage& operator=(const CSMessage&) = default;
};

/// Gives a client message class its event name, class name, JSON form and copy from its field list.
template <class Derived>
class CSMessageOf : public CSMessage {
public:
    CSMessageOf();
    std::string_view GetEvent() const override { return Derived::kEvent; }
    std::string_view ClassName() const override { return Derived::kClassName; }
    nlohmann::json ToJson() const override {
        return MessageCodec::Encode(static_cast<const Derived&>(*this));
    }
    std::string DebugText() const override {
        return MessageCodec::DebugText(static_cast<const Derived&>(*this));
    }
    bool FromJson(const nlohmann::json& object, std::string& error) override {
        return MessageCodec::Decode(object, static_cast<Derived&>(*this), error);
    }
    std::unique_ptr<CSMessage> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

/// Opens the log session; the one message sent before the session is online.
class CSInitSession final : public CSMessageOf<CSInitSession> {
public:
    static constexpr std::string_view kEvent = "cs_init_session";
    static constexpr std::string_view kClassName = "CSInitSession";

    int32_t code = -1;  ///< the account code; -1 before the server assigned one
    std::string gameId;
    std::optional<std::string> deviceId;
    std::string platform;
    std::string appVersion;
    std::string deviceName;
    std::string deviceOS;
    std::optional<std::string> fcmToken;
    std::string deviceModel;
    int32_t screenWidth = 0;       ///< pixels
    int32_t screenHeight = 0;      ///< pixels
    int32_t systemMemorySize = 0;  ///< MB

    /// A session opening filled from this device and the stored account.
    static CSInitSession FromDeviceAndAccount();

    static constexpr auto Fields() {
        return std::tuple{
            Field{"code", &CSInitSession::code},
            Field{"gameId", &CSInitSession::gameId},
            Secret{"deviceId", &CSInitSession::deviceId},
            Field{"platform", &CSInitSession::platform},
            Field{"appVersion", &CSInitSession::appVersion},
            Field{"deviceName", &CSInitSession::deviceName},
            Field{"deviceOS", &CSInitSession::deviceOS},
            Secret{"fcmToken", &CSInitSession::fcmToken},
            Field{"deviceModel", &CSInitSession::deviceModel},
            Field{"screenWidth", &CSInitSession::screenWidth},
            Field{"screenHeight", &CSInitSession::screenHeight},
            Field{"systemMemorySize", &CSInitSession::systemMemorySize},
        };
    }
};

class CSLevelLog final : public CSMessageOf<CSLevelLog> {
public:
    static constexpr std::string_view kEvent = "cs_level_log";
    static constexpr std::string_view kClassName = "CSLevelLog";

    int32_t level = 0;
    std::string difficulty;  ///< "easy", "normal" or "hard"
    int32_t duration = 0;    ///< seconds
    std::string status;      ///< "fail", "pass", "failafterpassed" or "repass"
    std::string where;

    static constexpr auto Fields() {
        return std::tuple{
            Field{"level", &CSLevelLog::level},       Field{"difficulty", &CSLevelLog::difficulty},
            Field{"duration", &CSLevelLog::duration}, Field{"status", &CSLevelLog::status},
            Field{"where", &CSLevelLog::where},
        };
    }
};

class CSInAppLog final : public CSMessageOf<CSInAppLog> {
public:
    static constexpr std::string_view kEvent = "cs_inapp_log";
    static constexpr std::string_view kClassName = "CSInAppLog";

    std::string productId;
    std::string transactionId;
    std::string purchaseToken;
    std::string currencyCode;
    std::string price;
    std::string where;
    int32_t level = 0;

    static constexpr auto Fields() {
        return std::tuple{
            Field{"productId", &CSInAppLog::productId},
            Secret{"transactionId", &CSInAppLog::transactionId},
            Secret{"purchaseToken", &CSInAppLog::purchaseToken},
            Field{"currencyCode", &CSInAppLog::currencyCode},
            Field{"price", &CSInAppLog::price},
            Field{"where", &CSInAppLog::where},
            Field{"level", &CSInAppLog::level},
        };
    }
};

class CSResourceLog final : public CSMessageOf<CSResourceLog> {
public:
    static constexpr std::string_view kEvent = "cs_resource_log";
    static constexpr std::string_view kClassName = "CSResourceLog";

    std::string flowType;  ///< "source" (coins gained) or "sink" (coins spent)
    std::string itemType;
    std::string itemId;
    std::string currency;
    int32_t amount = 0;
    int32_t level = 0;
    int32_t valueBefore = 0;
    int32_t valueAfter = 0;
    std::map<std::string, std::string> detail;

    static constexpr auto Fields() {
        return std::tuple{
            Field{"flowType", &CSResourceLog::flowType},
            Field{"itemType", &CSResourceLog::itemType},
            Field{"itemId", &CSResourceLog::itemId},
            Field{"currency", &CSResourceLog::currency},
            Field{"amount", &CSResourceLog::amount},
            Field{"level", &CSResourceLog::level},
            Field{"valueBefore", &CSResourceLog::valueBefore},
            Field{"valueAfter", &CSResourceLog::valueAfter},
            Field{"detail", &CSResourceLog::detail},
        };
    }
};

class CSAdLog final : public CSMessageOf<CSAdLog> {
public:
    static constexpr std::string_view kEvent = "cs_ad_log";
    static constexpr std::string_view kClassName = "CSAdLog";

    std::string sessionId;
    std::string type;  ///< "RewardedVideo" or "Interstitial"
    std::string adId;
    std::string adSource;
    std::string adName;
    std::string adWhere;
    int32_t level = 0;

    static constexpr auto Fields() {
        return std::tuple{
            Field{"sessionId", &CSAdLog::sessionId}, Field{"type", &CSAdLog::type},
            Field{"adId", &CSAdLog::adId},           Field{"adSource", &CSAdLog::adSource},
            Field{"adName", &CSAdLog::adName},       Field{"adWhere", &CSAdLog::adWhere},
            Field{"level", &CSAdLog::level},
        };
    }
};

class CSUpdateAdLog final : public CSMessageOf<CSUpdateAdLog> {
public:
    static constexpr std::string_view kEvent = "cs_update_ad_log";
    static constexpr std::string_view kClassName = "CSUpdateAdLog";

    std::string sessionId;
    std::string status;  ///< "Open", "Fail" or "Success"

    static constexpr auto Fields() {
        return std::tuple{Field{"sessionId", &CSUpdateAdLog::sessionId},
                          Field{"status", &CSUpdateAdLog::status}};
    }
};

class CSLoadGameLog final : public CSMessageOf<CSLoadGameLog> {
public:
    static constexpr std::string_view kEvent = "cs_load_game_log";
    static constexpr std::string_view kClassName = "CSLoadGameLog";

    int64_t timeLoadGame = 0;
    int32_t level = 0;

    static constexpr auto Fields() {
        return std::tuple{Field{"timeLoadGame", &CSLoadGameLog::timeLoadGame},
                          Field{"level", &CSLoadGameLog::level}};
    }
};

class CSSessionModeLog final : public CSMessageOf<CSSessionModeLog> {
public:
    static constexpr std::string_view kEvent = "cs_session_mode_log";
    static constexpr std::string_view kClassName = "CSSessionModeLog";

    std::string mode;
    int64_t startTime = 0;
    int64_t endTime = 0;
    int32_t duration = 0;
    int32_t maxPassedLevel = 0;

    static constexpr auto Fields() {
        return std::tuple{
            Field{"mode", &CSSessionModeLog::mode},
            Field{"startTime", &CSSessionModeLog::startTime},
            Field{"endTime", &CSSessionModeLog::endTime},
            Field{"duration", &CSSessionModeLog::duration},
            Field{"maxPassedLevel", &CSSessionModeLog::maxPassedLevel},
        };
    }
};

/// A push message arrived while the session was online.
class CSFCMReceivedLog final : public CSMessageOf<CSFCMReceivedLog> {
public:
    static constexpr std::string_view kEvent = "cs_fcm_received_log";
    static constexpr std::string_view kClassName = "CSFCMReceivedLog";

    std::string messageId;
    std::string buttonClicked;  ///< the notification's click action, or "None"
    bool gameRunning = false;   ///< more than 10 s after the notification module started

    static constexpr auto Fields() {
        return std::tuple{
            Field{"messageId", &CSFCMReceivedLog::messageId},
            Field{"buttonClicked", &CSFCMReceivedLog::buttonClicked},
            Field{"gameRunning", &CSFCMReceivedLog::gameRunning},
        };
    }
};

/// The answer to "sc_subscribe_topic".
class CSSubscribeTopicRsp final : public CSMessageOf<CSSubscribeTopicRsp> {
public:
    static constexpr std::string_view kEvent = "cs_subscribe_topic_rsp";
    static constexpr std::string_view kClassName = "CSSubscribeTopicRsp";

    std::optional<std::string> topicName;
    bool subscribe = false;
    bool success = false;

    static constexpr auto Fields() {
        return std::tuple{
            Field{"topicName", &CSSubscribeTopicRsp::topicName},
            Field{"subscribe", &CSSubscribeTopicRsp::subscribe},
            Field{"success", &CSSubscribeTopicRsp::success},
        };
    }
};

/// Declared by the protocol; this game never sends it.
class CSForceClose final : public CSMessageOf<CSForceClose> {
public:
    static constexpr std::string_view kEvent = "cs_force_close";
    static constexpr std::string_view kClassName = "CSForceClose";
    static constexpr auto Fields() { return std::tuple{}; }
};

/// Declared by the protocol; this game never sends it.
class CSForceUpdateVersion final : public CSMessageOf<CSForceUpdateVersion> {
public:
    static constexpr std::string_view kEvent = "cs_force_update_version";
    static constexpr std::string_view kClassName = "CSForceUpdateVersion";
    static constexpr auto Fields() { return std::tuple{}; }
};

// ---------------------------------------------------------------------------------------------------------
// Server messages

/// Base of every message the server sends. The client reads none of the base fields: an ERROR status has
/// no reaction of its own.
class SCMessage {
public:
    static constexpr int32_t SUCCESS = 0;
    static constexpr int32_t ERROR = 1;
    static constexpr std::string_view MESSAGE_SUCCESS = "Success";
    static constexpr std::string_view MESSAGE_ERROR = "Error";

    int32_t status = SUCCESS;
    std::optional<std::string> message;
    int64_t timeServer = 0;  ///< server time, ms
    std::optional<std::string> localTimeString;

    virtual ~SCMessage() = default;
    virtual std::string_view GetEvent() const = 0;
    virtual std::string_view ClassName() const = 0;
    virtual nlohmann::json ToJson() const = 0;
    /// The JSON form as one line for the debug log, identifiers cut to their first characters.
    virtual std::string DebugText() const = 0;
    virtual bool FromJson(const nlohmann::json& object, std::string& error) = 0;
    /// The client's reaction; `client` is the log-server client the message came from (answers go back
    /// through it). Main thread.
    virtual void OnData(ILogSender& client) { (void)client; }

    static constexpr auto BaseFields() {
        return std::tuple{
            Field{"status", &SCMessage::status},
            Field{"message", &SCMessage::message},
            Field{"timeServer", &SCMessage::timeServer},
            Field{"localTimeString", &SCMessage::localTimeString},
        };
    }

    /// Makes a default message of one server class.
    using Factory = std::unique_ptr<SCMessage> (*)();
    /// One factory per class of ServerMessages; each instance's GetEvent() is the event it handles.
    static std::span<const Factory> Factories();

protected:
    SCMessage() = default;
    SCMessage(const SCMessage&) = default;
    SCMessage& operator=(const SCMessage&) = default;
};

template <class Derived>
class SCMessageOf : public SCMessage {
public:
    SCMessageOf();
    std::string_view GetEvent() const override { return Derived::kEvent; }
    std::string_view ClassName() const override { return Derived::kClassName; }
    nlohmann::json ToJson() const override {
        return MessageCodec::Encode(static_cast<const Derived&>(*this));
    }
    std::string DebugText() const override {
        return MessageCodec::DebugText(static_cast<const Derived&>(*this));
    }
    bool FromJson(const nlohmann::json& object, std::string& error) override {
        return MessageCodec::Decode(object, static_cast<Derived&>(*this), error);
    }
};

/// The session is open: stores the account code, marks the session online, sends the queued messages.
class SCInitSession final : public SCMessageOf<SCInitSession> {
public:
    static constexpr std::string_view kEvent = "sc_init_session";
    static constexpr std::string_view kClassName = "SCInitSession";

    int32_t code = -1;  ///< -1 (or absent): the server assigned none, the stored code stays

    void OnData(ILogSender& client) override;
    static constexpr auto Fields() { return std::tuple{Field{"code", &SCInitSession::code}}; }
};

/// The server's switches for each kind of log; a missing switch stays on.
class SCClientConfig final : public SCMessageOf<SCClientConfig> {
public:
    static constexpr std::string_view kEvent = "sc_client_config";
    static constexpr std::string_view kClassName = "SCClientConfig";

    bool logAd = true;
    bool logLevel = true;
    bool logInapp = true;
    bool logResource = true;
    bool logTimeLoadGame = true;
    bool logSessionMode = true;
    bool updateAccount = true;

    void OnData(ILogSender& client) override;
    static constexpr auto Fields() {
        return std::tuple{
            Field{"logAd", &SCClientConfig::logAd},
            Field{"logLevel", &SCClientConfig::logLevel},
            Field{"logInapp", &SCClientConfig::logInapp},
            Field{"logResource", &SCClientConfig::logResource},
            Field{"logTimeLoadGame", &SCClientConfig::logTimeLoadGame},
            Field{"logSessionMode", &SCClientConfig::logSessionMode},
            Field{"updateAccount", &SCClientConfig::updateAccount},
        };
    }
};

/// The server's remote record: `remoteConfigData` filled from `mapKeyValue`, kept as the server config.
class SCRemoteConfig final : public SCMessageOf<SCRemoteConfig> {
public:
    static constexpr std::string_view kEvent = "sc_remote_config";
    static constexpr std::string_view kClassName = "SCRemoteConfig";

    nlohmann::json remoteConfigData;  ///< object; absent: the record's defaults
    nlohmann::json mapKeyValue;       ///< object of key → any value

    void OnData(ILogSender& client) override;
    static constexpr auto Fields() {
        return std::tuple{
            Field{"remoteConfigData", &SCRemoteConfig::remoteConfigData},
            Field{"mapKeyValue", &SCRemoteConfig::mapKeyValue},
        };
    }
};

/// Join (or leave) a push topic, then answer with "cs_subscribe_topic_rsp".
class SCSubscribeTopic final : public SCMessageOf<SCSubscribeTopic> {
public:
    static constexpr std::string_view kEvent = "sc_subscribe_topic";
    static constexpr std::string_view kClassName = "SCSubscribeTopic";

    bool subscribe = false;
    std::optional<std::string> topicName;

    void OnData(ILogSender& client) override;
    static constexpr auto Fields() {
        return std::tuple{Field{"subscribe", &SCSubscribeTopic::subscribe},
                          Field{"topicName", &SCSubscribeTopic::topicName}};
    }
};

class SCAdLog final : public SCMessageOf<SCAdLog> {
public:
    static constexpr std::string_view kEvent = "sc_ad_log";
    static constexpr std::string_view kClassName = "SCAdLog";

    std::optional<std::string> sessionId;

    static constexpr auto Fields() { return std::tuple{Field{"sessionId", &SCAdLog::sessionId}}; }
};

class SCUpdateAdLog final : public SCMessageOf<SCUpdateAdLog> {
public:
    static constexpr std::string_view kEvent = "sc_update_ad_log";
    static constexpr std::string_view kClassName = "SCUpdateAdLog";
    static constexpr auto Fields() { return std::tuple{}; }
};

class SCSessionModeLog final : public SCMessageOf<SCSessionModeLog> {
public:
    static constexpr std::string_view kEvent = "sc_session_mode_log";
    static constexpr std::string_view kClassName = "SCSessionModeLog";
    static constexpr auto Fields() { return std::tuple{}; }
};

class SCLoadGameLog final : public SCMessageOf<SCLoadGameLog> {
public:
    static constexpr std::string_view kEvent = "sc_load_game_log";
    static constexpr std::string_view kClassName = "SCLoadGameLog";
    static constexpr auto Fields() { return std::tuple{}; }
};

class SCForceClose final : public SCMessageOf<SCForceClose> {
public:
    static constexpr std::string_view kEvent = "sc_force_close";
    static constexpr std::string_view kClassName = "SCForceClose";
    static constexpr auto Fields() { return std::tuple{}; }
};

class SCForceUpdateVersion final : public SCMessageOf<SCForceUpdateVersion> {
public:
    static constexpr std::string_view kEvent = "sc_force_update_version";
    static constexpr std::string_view kClassName = "SCForceUpdateVersion";
    static constexpr auto Fields() { return std::tuple{}; }
};

// ---------------------------------------------------------------------------------------------------------
// The message lists

template <class... M>
struct MessageList {
    template <class X>
    static constexpr bool Contains = (std::is_same_v<X, M> || ...);
};

/// Every class the client sends; the important-message file names them by kClassName.
using ClientMessages =
    MessageList<CSInitSession, CSLevelLog, CSInAppLog, CSResourceLog, CSAdLog, CSUpdateAdLog, CSLoadGameLog,
                CSSessionModeLog, CSFCMReceivedLog, CSSubscribeTopicRsp, CSForceClose, CSForceUpdateVersion>;
/// Every class the client reads; an event of the server without one here is ignored.
using ServerMessages =
    MessageList<SCInitSession, SCClientConfig, SCRemoteConfig, SCSubscribeTopic, SCAdLog, SCUpdateAdLog,
                SCSessionModeLog, SCLoadGameLog, SCForceClose, SCForceUpdateVersion>;

/// No two classes of a list share a class or an event name, and every event starts with `prefix`.
template <class... M>
constexpr bool WellNamed(MessageList<M...>, std::string_view prefix) {
    const std::string_view classes[] = {M::kClassName...};
    const std::string_view events[] = {M::kEvent...};
    for (size_t i = 0; i < sizeof...(M); ++i) {
        if (!events[i].starts_with(prefix)) return false;
        for (size_t j = 0; j < i; ++j)
            if (classes[i] == classes[j] || events[i] == events[j]) return false;
    }
    return true;
}
static_assert(WellNamed(ClientMessages{}, "cs_"), "client events are unique and start with cs_");
static_assert(WellNamed(ServerMessages{}, "sc_"), "server events are unique and start with sc_");

template <class Derived>
CSMessageOf<Derived>::CSMessageOf() {
    static_assert(ClientMessages::Contains<Derived>, "list the client message in ClientMessages");
}

template <class Derived>
SCMessageOf<Derived>::SCMessageOf() {
    static_assert(ServerMessages::Contains<Derived>, "list the server message in ServerMessages");
}

}  // namespace game
