#include "game/services/logserver/LogMessages.h"

#include <chrono>
#include <ctime>
#include <set>

#include "engine/base/Log.h"
#include "engine/net/BoundedJson.h"
#include "engine/platform/Application.h"
#include "game/services/logserver/AccountManager.h"
#include "game/services/logserver/DeviceInfo.h"
#include "game/services/logserver/LogManager.h"
#include "game/services/logserver/NetManager.h"
#include "game/services/notifications/Notification.h"
#include "game/services/remoteconfig/RemoteConfigManager.h"

namespace game {
namespace {

template <class M>
std::unique_ptr<CSMessage> MakeClient() {
    return std::make_unique<M>();
}

struct ClientClass {
    std::string_view name;
    std::unique_ptr<CSMessage> (*make)();
};

constexpr ClientClass kClientClasses[] = {
    {CSInitSession::kClassName, &MakeClient<CSInitSession>},
    {CSLevelLog::kClassName, &MakeClient<CSLevelLog>},
    {CSInAppLog::kClassName, &MakeClient<CSInAppLog>},
    {CSResourceLog::kClassName, &MakeClient<CSResourceLog>},
    {CSAdLog::kClassName, &MakeClient<CSAdLog>},
    {CSUpdateAdLog::kClassName, &MakeClient<CSUpdateAdLog>},
    {CSLoadGameLog::kClassName, &MakeClient<CSLoadGameLog>},
    {CSSessionModeLog::kClassName, &MakeClient<CSSessionModeLog>},
    {CSFCMReceivedLog::kClassName, &MakeClient<CSFCMReceivedLog>},
    {CSSubscribeTopicRsp::kClassName, &MakeClient<CSSubscribeTopicRsp>},
    {CSForceClose::kClassName, &MakeClient<CSForceClose>},
    {CSForceUpdateVersion::kClassName, &MakeClient<CSForceUpdateVersion>},
};

// Members that identify the device, the push registration or a purchase: the debug log shows only their
// first characters, enough to tell two apart.
const std::set<std::string, std::less<>>& SecretMembers() {
    static const std::set<std::string, std::less<>> names = {"fcmToken", "deviceId", "purchaseToken",
                                                             "transactionId"};
    return names;
}

std::string Mask(const std::string& secret) {
    constexpr size_t kShown = 4;
    if (secret.size() <= kShown * 2) return std::string(secret.size(), '*');
    return secret.substr(0, kShown) + "... (" + std::to_string(secret.size()) + " characters)";
}

}  // namespace

int64_t CSMessage::LocalClientTime() {
    const auto now = std::chrono::system_clock::now();
    const int64_t utcMillis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    if (!localtime_r(&seconds, &local)) return utcMillis;
    return utcMillis + static_cast<int64_t>(local.tm_gmtoff) * 1000;
}

std::unique_ptr<CSMessage> CSMessage::Create(std::string_view className) {
    for (const ClientClass& c : kClientClasses)
        if (c.name == className) return c.make();
    return nullptr;
}

void CSMessage::Send(bool isImportant) const {
    NetManager::Instance().Send(GetEvent(), *this, isImportant);
}

const std::vector<SCMessage::Factory>& SCMessage::Factories() {
    static const std::vector<Factory> factories = {
        [] { return std::unique_ptr<SCMessage>(std::make_unique<SCInitSession>()); },
        [] { return std::unique_ptr<SCMessage>(std::make_unique<SCClientConfig>()); },
        [] { return std::unique_ptr<SCMessage>(std::make_unique<SCRemoteConfig>()); },
        [] { return std::unique_ptr<SCMessage>(std::make_unique<SCSubscribeTopic>()); },
        [] { return std::unique_ptr<SCMessage>(std::make_unique<SCAdLog>()); },
        [] { return std::unique_ptr<SCMessage>(std::make_unique<SCUpdateAdLog>()); },
        [] { return std::unique_ptr<SCMessage>(std::make_unique<SCSessionModeLog>()); },
        [] { return std::unique_ptr<SCMessage>(std::make_unique<SCLoadGameLog>()); },
        [] { return std::unique_ptr<SCMessage>(std::make_unique<SCForceClose>()); },
        [] { return std::unique_ptr<SCMessage>(std::make_unique<SCForceUpdateVersion>()); },
    };
    return factories;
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

void SCInitSession::OnData() {
    if (code != AccountManager::kNoCode)
        AccountManager::Instance().SetCode(code);
    else
        engine::Log::Warning("sc_init_session carried no account code; the stored one stays");
    NetManager::Instance().OnSessionStarted();
}

void SCClientConfig::OnData() {
    LogConfig& config = LogConfig::Current();
    config.LogAds = logAd;
    config.LogLevel = logLevel;
    config.LogInApp = logInapp;
    config.LogResource = logResource;
    config.LogTimeLoadGame = logTimeLoadGame;
    config.LogSessionMode = logSessionMode;
    config.UpdateAccount = updateAccount;
}

void SCRemoteConfig::OnData() {
    RemoteConfigManager::ApplyServerRecord(remoteConfigData, mapKeyValue);
}

void SCSubscribeTopic::OnData() {
    const bool wantSubscribed = subscribe;
    const std::optional<std::string> topic = topicName;
    const auto answer = [wantSubscribed, topic](bool complete, const std::string& error) {
        if (!complete)
            engine::Log::Error((wantSubscribed ? "Subscribe Error: " : "Unsubscribe Error: ") + error);
        CSSubscribeTopicRsp response;
        response.topicName = topic;
        response.subscribe = wantSubscribed;
        response.success = complete;
        response.Send();
    };
    if (!topic || topic->empty()) {
        // Nothing to ask the push service; the server still hears that the change did not happen.
        answer(false, "the server named no topic");
        return;
    }
    if (wantSubscribed)
        Notification::SubscribeAsync(*topic, answer);
    else
        Notification::UnsubscribeAsync(*topic, answer);
}

std::string MessageDebugText(const nlohmann::json& message) {
    if (!message.is_object()) return engine::net::BoundedJson::Dump(message);
    nlohmann::json shown = message;
    for (auto it = shown.begin(); it != shown.end(); ++it)
        if (it->is_string() && SecretMembers().contains(it.key())) *it = Mask(it->get<std::string>());
    return engine::net::BoundedJson::Dump(shown);
}

}  // namespace game
