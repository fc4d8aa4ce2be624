/*
 * Builds log-server messages and carries out what the server's messages ask for. Client messages
 * are recreated from a class name, and server messages come from a table of factories; both follow
 * the type lists in the header, so a class added there needs no change here. Each `OnData` hands
 * its decoded fields to a shared service or configuration. Only the session and topic reactions
 * use the client: one reports the session started, the other sends an answer back.
 */
#include "game/services/logserver/LogMessages.h"

#include <array>
#include <chrono>
#include <ctime>

#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "game/services/logserver/AccountManager.h"
#include "game/services/logserver/DeviceInfo.h"
#include "game/services/logserver/ILogSender.h"
#include "game/services/logserver/LogManager.h"
#include "game/services/notifications/Notification.h"
#include "game/services/remoteconfig/RemoteConfigManager.h"

namespace game {
namespace {

template <class... M>
std::unique_ptr<CSMessage> CreateClient(std::string_view className, MessageList<M...>) {
    // The fold over `||` stops at the first matching name, so at most one message is built; with
    // no match `made` stays null.
    std::unique_ptr<CSMessage> made;
    (void)((M::kClassName == className && (made = std::make_unique<M>(), true)) || ...);
    return made;
}

template <class M>
std::unique_ptr<SCMessage> MakeServer() {
    return std::make_unique<M>();
}

template <class... M>
constexpr std::array<SCMessage::Factory, sizeof...(M)> ServerFactories(MessageList<M...>) {
    return {&MakeServer<M>...};
}

// Built at compile time in the order of ServerMessages, with static lifetime, so the span from
// `Factories()` never dangles.
constexpr auto kServerFactories = ServerFactories(ServerMessages{});

}  // namespace

int64_t CSMessage::LocalClientTime() {
    const auto now = std::chrono::system_clock::now();
    const int64_t utcMillis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    // Falls back to plain UTC when the zone can't be read. Otherwise, at UTC+7, `tm_gmtoff` is
    // 25200 s and 25,200,000 ms are added.
    if (!localtime_r(&seconds, &local)) return utcMillis;
    return utcMillis + static_cast<int64_t>(local.tm_gmtoff) * 1000;
}

std::unique_ptr<CSMessage> CSMessage::Create(std::string_view className) {
    return CreateClient(className, ClientMessages{});
}

std::span<const SCMessage::Factory> SCMessage::Factories() {
    return kServerFactories;
}

CSInitSession CSInitSession::FromDeviceAndAccount() {
    AccountManager& account = AccountManager::Instance();
    const DeviceInfo device = DeviceInfo::Read();
    CSInitSession m;
    m.code = account.Code();
    m.gameId = engine::Application::identifier();
    m.deviceId = account.DeviceId();
    m.platform = AccountManager::Platform();
    m.appVersion = engine::Application::version();
    m.deviceName = device.deviceName;
    m.deviceOS = device.deviceOS;
    m.fcmToken = account.FcmToken();
    m.deviceModel = device.deviceModel;
    m.screenWidth = device.screenWidth;
    m.screenHeight = device.screenHeight;
    m.systemMemorySize = device.systemMemorySize;
    return m;
}

void SCInitSession::OnData(ILogSender& client) {
    if (code != AccountManager::kNoCode)
        AccountManager::Instance().SetCode(code);
    else
        engine::Log::Warning("sc_init_session carried no account code; the stored one stays");
    // Runs with or without a new code, and after `SetCode`, so a new code is handed over before
    // the session counts as started.
    client.OnSessionStarted();
}

void SCClientConfig::OnData(ILogSender&) {
    // Every switch is overwritten, so one the server omits goes back to the message's default of
    // true instead of keeping its earlier value.
    LogConfig& config = LogConfig::Current();
    config.LogAds = logAd;
    config.LogLevel = logLevel;
    config.LogInApp = logInapp;
    config.LogResource = logResource;
    config.LogTimeLoadGame = logTimeLoadGame;
    config.LogSessionMode = logSessionMode;
    config.UpdateAccount = updateAccount;
}

void SCRemoteConfig::OnData(ILogSender&) {
    RemoteConfigManager::ApplyServerRecord(remoteConfigData, mapKeyValue);
}

void SCSubscribeTopic::OnData(ILogSender& client) {
    const bool wantSubscribed = subscribe;
    const std::optional<std::string> topic = topicName;
    // Captures copies instead of `this`, so a late callback does not need the message; `client` is
    // held by reference and must outlive the request.
    const auto answer = [&client, wantSubscribed, topic](bool complete, const std::string& error) {
        if (!complete)
            engine::Log::Error((wantSubscribed ? "Subscribe Error: " : "Unsubscribe Error: ") + error);
        CSSubscribeTopicRsp response;
        response.topicName = topic;
        response.subscribe = wantSubscribed;
        response.success = complete;
        client.Send(response);
    };
    if (!topic || topic->empty()) {
        // Nothing to ask the push service; the server still hears that the change did not happen.
        answer(false, "the server named no topic");
        // Without this return an empty optional would be dereferenced below.
        return;
    }
    if (wantSubscribed)
        Notification::SubscribeAsync(*topic, answer);
    else
        Notification::UnsubscribeAsync(*topic, answer);
}

}  // namespace game
