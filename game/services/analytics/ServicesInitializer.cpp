/*
 * Starts the outside services in steps, each waiting for the one before. SingletonAwake asks for
 * the dependency check, whose answer comes back through the engine's gate to OnDependencyStatus;
 * only Available goes on to analytics and then to InitializeServices, which hooks the push
 * handlers. A token that arrives later starts a coroutine that waits for the log server to be
 * online before using it. Any other status is logged and ends the start-up, with no retry.
 */
#include "game/services/analytics/ServicesInitializer.h"

#include <atomic>
#include <exception>
#include <memory>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "game/services/ServicesHolder.h"
#include "game/services/analytics/AnalyticHelper.h"
#include "game/services/logserver/AccountManager.h"
#include "game/services/logserver/LogMessages.h"
#include "game/services/logserver/NetManager.h"
#include "game/services/notifications/Notification.h"
#include "game/util/LocalizationManager.h"

namespace game {
namespace {

/// The topics speak the language the player reads: the one the texts are shown in (a tester's
/// --language, a stored choice), the device's only when there are no texts at all.
std::string TopicLanguage() {
    if (const LocalizationManager* texts = LocalizationManager::existing())
        if (std::string language = texts->LanguageInUse(); !language.empty()) return language;
    return engine::Application::systemLanguage();
}

}  // namespace

const char* ToString(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdateRequired:
            return "UnavailableUpdateRequired";
        case DependencyStatus::UnavailableUpdating:
            return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    return "Unknown";
}

void ServicesInitializer::SingletonAwake() {
    // The check the services bundle brings; without one the services stay off.
    IServiceDependencies* dependencies = ServicesHolder::Current().dependencies;
    if (!dependencies) {
        engine::Log::Error("No service dependency check is set");
        OnDependencyStatus(DependencyStatus::UnavailableOther);
        return;
    }
    auto answer = engine::Engine::Get().Gate().Answer<DependencyStatus>(
        *this, [](ServicesInitializer& self, DependencyStatus status) { self.OnDependencyStatus(status); });
    // The check may answer on its own thread, late, or twice by mistake; only the first answer counts.
    auto answered = std::make_shared<std::atomic<bool>>(false);
    try {
        // exchange returns the old value, so the first answer sees false and passes, and a second
        // sees true and is dropped. The flag is atomic because answers may come from different
        // threads, and shared because the callback can outlive this function.
        dependencies->CheckAndFixDependenciesAsync([answer, answered](DependencyStatus status) {
            if (!answered->exchange(true)) answer(status);
        });
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("The service dependency check failed to start: ") + e.what());
        // If the check answered before it threw, the flag is already set and that answer stands;
        // otherwise the failure counts as UnavailableOther.
        if (!answered->exchange(true)) OnDependencyStatus(DependencyStatus::UnavailableOther);
    }
}

void ServicesInitializer::OnDependencyStatus(DependencyStatus status) {
    dependencyStatus = status;
    if (status != DependencyStatus::Available) {
        engine::Log::Error(std::string("Could not resolve all service dependencies: ") + ToString(status) +
                           " (" + std::to_string(static_cast<int>(status)) + ")");
        return;
    }
    AnalyticHelper::instance()->Init();
    InitializeServices();
}

void ServicesInitializer::InitializeServices() {
    // The token handler is stored outside this component and may run after it is gone, so it holds
    // a Ref and looks the component up on each call.
    const engine::Ref<ServicesInitializer> self(this);
    Notification::OnTokenReceived() = [self](const std::string& token) {
        if (ServicesInitializer* initializer = self.Get())
            initializer->StartCoroutine(initializer->WaitServerOnlineToUpdate(token));
    };
    Notification::OnMessageReceived() = [](const PushMessage& message) {
        if (!NetManager::Instance().IsOnline()) return;
        CSFCMReceivedLog log;
        log.messageId = message.messageId;
        log.buttonClicked = message.notification && !message.notification->clickAction.empty()
                                ? message.notification->clickAction
                                : "None";
        // True when more than 10 seconds lie between InitTime and now: with InitTime 3.0, a
        // message at 12.0 gives 9.0 and false, one at 14.0 gives 11.0 and true.
        log.gameRunning = engine::Time::realtimeSinceStartup() - Notification::InitTime() > 10.0;
        NetManager::Instance().Send(log);
    };
    // Comes last so that both handlers are in place for a token or message that arrives during
    // initialisation.
    Notification::Initialize(TopicLanguage(), Notification::LocalUtcOffset());
}

// The token is taken by value because the coroutine can still be waiting after the handler has
// returned, when a reference could dangle.
engine::Routine ServicesInitializer::WaitServerOnlineToUpdate(std::string token) {
    co_await engine::WaitUntil{[] { return NetManager::Instance().IsOnline(); }};
    AccountManager& account = AccountManager::Instance();
    account.SetFcmToken(token);
    // Looked up after the wait; without a service only the user property is skipped, as the push
    // token is already set.
    if (IAnalyticsService* service = AnalyticHelper::Service()) {
        try {
            service->SetUserProperty("code", std::to_string(account.Code()));
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("Setting the analytics user property failed: ") + e.what());
        }
    }
}

}  // namespace game
