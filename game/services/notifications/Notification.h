// Push topics: keeps the device on two broadcast topics derived from its language and time zone, moving
// them when either changed since the last launch, and forwards the push token and messages to handlers.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "game/services/notifications/IPushService.h"

namespace game {

class Notification {
public:
    /// (complete, error): error is empty when the call succeeded.
    using FinishCallback = std::function<void(bool complete, const std::string& error)>;

    /// Language value meaning "use the device's language".
    static constexpr std::string_view kUnknownLanguage = "Unknown";
    /// Stored-preference keys of what the device is subscribed to.
    static constexpr std::string_view kLanguageCodeKey = "Notification.LanguageCode";
    static constexpr std::string_view kTimeZoneHoursKey = "Notification.TimeZoneHours";
    /// Stored hours when nothing was ever subscribed.
    static constexpr int32_t kNoTimeZoneHours = std::numeric_limits<int32_t>::min();

    /// The service every call goes to: the push service of the services bundle (none: calls fail with a
    /// log line).
    static IPushService* Service();

    /// Once per process (a second call returns at once): works out the topics, hooks the token and
    /// message events, asks for permission and moves the topic subscriptions if language or zone changed.
    /// `language` is an engine language name ("Vietnamese"); `utcOffset` defaults to the local zone now.
    static void Initialize(std::string_view language = kUnknownLanguage,
                           std::optional<std::chrono::minutes> utcOffset = std::nullopt);

    /// Subscribes one topic; `onFinish` (may be empty) runs on the main thread.
    static void SubscribeAsync(const std::string& topic, FinishCallback onFinish = nullptr);
    /// Unsubscribes one topic; `onFinish` (may be empty) runs on the main thread.
    static void UnsubscribeAsync(const std::string& topic, FinishCallback onFinish = nullptr);
    /// Subscribes the current language and language-and-zone topics; they are stored as the subscribed
    /// ones once both subscriptions succeeded.
    static void SubscribeNew();

    static bool IsInitialized() { return Topics().isInitialized; }
    /// Real time since application start when Initialize finished, seconds.
    static float InitTime() { return Topics().initTime; }
    /// Write debug lines for every topic call and message (on unless switched off).
    static bool& IsDebug() { return Topics().isDebug; }
    /// The last push token received, if any.
    static const std::optional<std::string>& Token() { return Topics().token; }
    /// Two-letter code of the current language ("en").
    static const std::string& LanguageCode() { return Topics().languageCode; }
    /// Whole hours of the current UTC offset, truncated toward zero (+05:30 gives 5).
    static int32_t TimeZoneHours() { return Topics().timeZoneHours; }
    /// Stored: the language code the device is subscribed to (empty when none).
    static std::string SubscribedLanguageCode();
    /// Stored: the hours the device is subscribed to (kNoTimeZoneHours when none).
    static int32_t SubscribedTimeZoneHours();

    using TokenHandler = std::function<void(const std::string& token)>;
    using MessageHandler = std::function<void(const PushMessage& message)>;
    /// Called on the main thread with every new push token (set by the services initializer).
    static TokenHandler& OnTokenReceived() { return Topics().onTokenReceived; }
    /// Called on the main thread with every push message (set by the services initializer).
    static MessageHandler& OnMessageReceived() { return Topics().onMessageReceived; }

    /// Language name → topic code; any other language uses "en".
    static const std::map<std::string, std::string, std::less<>>& SupportedLanguages();
    /// The topic code of an engine language name ("Vietnamese" → "vi", unknown → "en").
    static std::string CodeForLanguage(std::string_view language);
    /// Whole hours of a UTC offset, truncated toward zero (−03:30 gives −3).
    static int32_t HoursOf(std::chrono::minutes utcOffset);
    /// The local zone's UTC offset now.
    static std::chrono::minutes LocalUtcOffset();
    /// "all-" + code, and "all-" + code + signed hours ("all-vi7", "all-en-5").
    static std::string LanguageTopic(std::string_view code);
    static std::string ZoneTopic(std::string_view code, int32_t hours);

private:
    using ServiceCall = std::function<void(IPushService&, IPushService::TaskCallback)>;
    // Runs one service call and reports its outcome as (complete, error) on the main thread.
    static void CallService(const char* operation, const ServiceCall& call, FinishCallback onFinish);
    static void OnUnsubscribeFinished(bool complete);

    /// This run's topics and handlers; completions that arrive after the run is over are dropped.
    struct RunTopics {
        bool isInitialized = false;
        float initTime = 0;
        bool isDebug = true;
        std::optional<std::string> token;
        std::string languageCode;
        int32_t timeZoneHours = 0;
        int unsubscribeOkCount = 0;
        TokenHandler onTokenReceived;
        MessageHandler onMessageReceived;
    };
    static RunTopics& Topics();
};

}  // namespace game
