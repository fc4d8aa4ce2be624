#include "game/services/notifications/Notification.h"

#include <atomic>
#include <ctime>
#include <exception>
#include <memory>
#include <utility>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "game/core/GameContext.h"
#include "game/services/ServicesHolder.h"

namespace game {
namespace {

// The service's task outcome as (complete, error text).
std::pair<bool, std::string> Describe(const char* operation, const PushTaskResult& result) {
    switch (result.status) {
        case PushTaskResult::Status::Canceled:
            return {false, std::string(operation) + " canceled"};
        case PushTaskResult::Status::Faulted: {
            std::string error = std::string(operation) + " encounted an error";
            for (const PushError& e : result.errors) {
                // One line per contained error: code 7 with the text "quota" adds "Error.7:
                // quota", and an error without a code adds its text alone.
                error += "\n";
                if (e.messagingErrorCode) error += "Error." + std::to_string(*e.messagingErrorCode) + ": ";
                error += e.message;
            }
            return {false, error};
        }
        case PushTaskResult::Status::RanToCompletion:
            break;
    }
    // A task that ran to its end may still carry completed = false. That is a failure with an
    // empty text, so callers must test the flag and not the text.
    return {result.completed, std::string()};
}

// A push token identifies the device to the messaging service; the log shows only enough to tell two apart.
std::string MaskToken(const std::string& token) {
    constexpr size_t kShown = 6;
    // A token this short would be shown whole by the prefix below, so it becomes stars only.
    // "abcdefghij" is logged as "abcdef... (10 characters)".
    if (token.size() <= kShown) return std::string(token.size(), '*');
    return token.substr(0, kShown) + "... (" + std::to_string(token.size()) + " characters)";
}

}  // namespace

Notification::RunTopics& Notification::Topics() {
    return GameContext<RunTopics>();
}

namespace {

void OnTokenOnMainThread(const std::string& token, std::optional<std::string>& stored) {
    engine::Log::Info("TokenReceived = " + MaskToken(token));
    stored = token;
    if (Notification::OnTokenReceived()) Notification::OnTokenReceived()(token);
}

void OnMessageOnMainThread(const PushMessage& message) {
    if (Notification::IsDebug()) {
        std::string line = "New message: id=" + message.messageId + ", ";
        if (message.notification)
            line += "title=" + message.notification->title + ", body=" + message.notification->body + "\n";
        if (!message.data.empty()) {
            line += "data: ";
            for (const auto& [key, value] : message.data)
                line += key + "=" + value + ", ";
        }
        engine::Log::Info(line);
    }
    if (Notification::OnMessageReceived()) Notification::OnMessageReceived()(message);
}

}  // namespace

const std::map<std::string, std::string, std::less<>>& Notification::SupportedLanguages() {
    static const std::map<std::string, std::string, std::less<>> languages = {
        {"English", "en"},
        {"Russian", "ru"},
        {"Korean", "ko"},
        {"Japanese", "ja"},
        {"Chinese", "zh"},
        {"Spanish", "es"},
        {"Thai", "th"},
        {"German", "de"},
        {"Portuguese", "pt"},
        {"Italian", "it"},
        {"Indonesian", "id"},
        {"Turkish", "tr"},
        {"Vietnamese", "vi"},
        {"French", "fr"},
        // Devices report Chinese by script; both belong to the Chinese topic, not the English one.
        {"ChineseSimplified", "zh"},
        {"ChineseTraditional", "zh"},
    };
    return languages;
}

std::string Notification::CodeForLanguage(std::string_view language) {
    const auto& languages = SupportedLanguages();
    // The match is exact and case-sensitive, so "vietnamese" falls through to "en". The map's
    // std::less<> allows the search by string_view without building a string.
    const auto it = languages.find(language);
    return it == languages.end() ? "en" : it->second;
}

int32_t Notification::HoursOf(std::chrono::minutes utcOffset) {
    // Zones that differ only in minutes share a topic: +05:00 and +05:30 both give 5, and anything
    // between -00:59 and +00:59 gives 0.
    return static_cast<int32_t>(utcOffset.count() / 60);  // integer division truncates toward zero
}

std::chrono::minutes Notification::LocalUtcOffset() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (!localtime_r(&now, &local)) return std::chrono::minutes{0};
    // tm_gmtoff is in seconds and includes daylight saving: 25200 gives 420 minutes. A clock
    // change can therefore move the device to another zone topic at the next launch.
    return std::chrono::minutes{local.tm_gmtoff / 60};
}

// The old topic names are rebuilt from the stored code and hours when unsubscribing. A change of
// format here or in ZoneTopic would leave devices on topics they can no longer name.
std::string Notification::LanguageTopic(std::string_view code) {
    return "all-" + std::string(code);
}

std::string Notification::ZoneTopic(std::string_view code, int32_t hours) {
    return "all-" + std::string(code) + std::to_string(hours);
}

std::string Notification::SubscribedLanguageCode() {
    return engine::Preferences::Shared().GetString(kLanguageCodeKey);
}

int32_t Notification::SubscribedTimeZoneHours() {
    // The default lies far outside real offsets, so "nothing stored" cannot be confused with a
    // stored 0 for UTC.
    return engine::Preferences::Shared().GetInt(kTimeZoneHoursKey, kNoTimeZoneHours);
}

IPushService* Notification::Service() {
    return ServicesHolder::Current().push;
}

void Notification::Initialize(std::string_view language, std::optional<std::chrono::minutes> utcOffset) {
    RunTopics& topics = Topics();
    if (topics.isInitialized) return;
    const std::string languageName =
        language == kUnknownLanguage ? engine::Application::systemLanguage() : std::string(language);
    topics.languageCode = CodeForLanguage(languageName);
    topics.timeZoneHours = HoursOf(utcOffset.value_or(LocalUtcOffset()));
    const std::string subscribedCode = SubscribedLanguageCode();
    const int32_t subscribedHours = SubscribedTimeZoneHours();
    engine::Log::Info("Initialize Notification: languageCode = " + topics.languageCode +
                      ", timeZoneHours = " + std::to_string(topics.timeZoneHours) +
                      ", SubscribedLanguageCode = " + engine::Log::Excerpt(subscribedCode) +
                      ", SubscribedTimeZoneHours = " + std::to_string(subscribedHours));

    if (IPushService* service = Service()) {
        // Through the gate: what arrives once this run's engine is gone goes nowhere.
        const engine::MainThreadGate gate = engine::Engine::Get().Gate();
        service->SetMessageReceivedHandler(
            [gate](const PushMessage& message) { gate.Post([message] { OnMessageOnMainThread(message); }); });
        service->SetTokenReceivedHandler([gate](const std::string& token) {
            gate.Post([token] { OnTokenOnMainThread(token, Topics().token); });
        });
        CallService(
            "RequestPermissionAsync",
            [](IPushService& service, IPushService::TaskCallback done) {
                service.RequestPermissionAsync(std::move(done));
            },
            [](bool complete, const std::string& error) {
                if (complete)
                    engine::Log::Info("Request IOS permission is completed");
                else
                    engine::Log::Error(error);
            });
    } else {
        engine::Log::Error("No push service: push tokens and messages will not arrive");
    }

    if (subscribedCode.empty() ||
        (subscribedCode == topics.languageCode && subscribedHours == topics.timeZoneHours)) {
        SubscribeNew();
    } else {
        topics.unsubscribeOkCount = 0;
        const auto check = [](bool complete, const std::string&) { OnUnsubscribeFinished(complete); };
        UnsubscribeAsync(LanguageTopic(subscribedCode), check);
        UnsubscribeAsync(ZoneTopic(subscribedCode, subscribedHours), check);
    }

    topics.isInitialized = true;
    topics.initTime = static_cast<float>(engine::Time::realtimeSinceStartup());
}

void Notification::OnUnsubscribeFinished(bool complete) {
    if (!complete) return;  // the old topics stay stored, so the next launch tries again
    int& okCount = Topics().unsubscribeOkCount;
    if (++okCount < 2) return;
    okCount = 0;
    engine::Log::Info("Unsubscribe Ok");
    SubscribeNew();
}

void Notification::SubscribeNew() {
    // The pair is stored only once the service took both topics: storing it before the answer would make a
    // failed subscription look done, and the device would never be moved onto these topics.
    const std::string code = LanguageCode();
    const int32_t hours = TimeZoneHours();
    auto succeeded = std::make_shared<int>(0);
    const auto store = [succeeded, code, hours](bool complete, const std::string&) {
        if (!complete || ++*succeeded < 2) return;
        engine::Preferences::Shared().SetString(kLanguageCodeKey, code);
        engine::Preferences::Shared().SetInt(kTimeZoneHoursKey, hours);
    };
    SubscribeAsync(LanguageTopic(code), store);
    SubscribeAsync(ZoneTopic(code, hours), store);
}

void Notification::SubscribeAsync(const std::string& topic, FinishCallback onFinish) {
    const bool debug = IsDebug();
    const auto call = [topic](IPushService& service, IPushService::TaskCallback done) {
        service.SubscribeAsync(topic, std::move(done));
    };
    CallService("SubscribeAsync", call, [topic, debug, onFinish](bool complete, const std::string& error) {
        if (onFinish) onFinish(complete, error);
        if (!debug) return;
        if (complete)
            engine::Log::Info("Subscribe " + engine::Log::Excerpt(topic) + " is completed");
        else
            engine::Log::Error(error);
    });
}

void Notification::UnsubscribeAsync(const std::string& topic, FinishCallback onFinish) {
    const bool debug = IsDebug();
    const auto call = [topic](IPushService& service, IPushService::TaskCallback done) {
        service.UnsubscribeAsync(topic, std::move(done));
    };
    CallService("UnsubscribeAsync", call, [topic, debug, onFinish](bool complete, const std::string& error) {
        if (onFinish) onFinish(complete, error);
        if (!debug) return;
        if (complete)
            engine::Log::Info("Unsubscribe " + engine::Log::Excerpt(topic) + " is completed");
        else
            engine::Log::Error(error);
    });
}

void Notification::CallService(const char* operation, const ServiceCall& call, FinishCallback onFinish) {
    // Reported once, even by a service that answers and then throws; after the run, not at all.
    auto reported = std::make_shared<std::atomic<bool>>(false);
    const auto finish = [gate = engine::Engine::Get().Gate(), onFinish, reported](bool complete,
                                                                                  std::string error) {
        if (reported->exchange(true)) return;
        gate.Post([onFinish, complete, error = std::move(error)] {
            if (onFinish) onFinish(complete, error);
        });
    };
    IPushService* service = Service();
    if (!service) {
        finish(false, std::string(operation) + " failed: no push service");
        return;
    }
    const auto done = [operation, finish](const PushTaskResult& result) {
        auto [complete, error] = Describe(operation, result);
        finish(complete, std::move(error));
    };
    try {
        call(*service, done);
    } catch (const std::exception& e) {
        done(PushTaskResult{
            .status = PushTaskResult::Status::Faulted, .completed = false, .errors = {{{}, e.what()}}});
    }
}

}  // namespace game
