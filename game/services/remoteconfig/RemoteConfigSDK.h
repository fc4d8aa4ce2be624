// The generic machinery behind the remote values: fetch, merge each field from the service by its type,
// then announce readiness. A config component derives from RemoteConfigSDK<Itself> and lists its remote
// fields once in `static constexpr Fields()`; each field's name is its key.
#pragma once

#include <chrono>
#include <exception>
#include <functional>
#include <string>
#include <tuple>

#include "engine/base/Log.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/core/FastSingleton.h"
#include "game/services/remoteconfig/IRemoteConfigService.h"
#include "game/services/remoteconfig/RemoteConfigUtils.h"

namespace game {

/// The parts of the fetch that do not depend on the config type: the service and the status lines.
class RemoteConfigSDKBase {
public:
    /// The service every fetch goes to: the services bundle's remote configuration (none: fetches end at
    /// once with the coded values).
    static IRemoteConfigService* Service();

    /// "YYYY-MM-DD hh:mm:ss UTC" (the time format of the fetch status lines).
    static std::string FormatTime(std::chrono::system_clock::time_point time);

protected:
    /// The debug line of how the fetch task ended.
    static void LogTaskOutcome(FetchTaskOutcome outcome);
    /// The debug line of the last fetch status (with the service's reason for a failure, when it gives
    /// one); activates the fetched values on success. True on success.
    static bool ApplyLastFetchStatus(IRemoteConfigService& service);
    /// Runs `task` on the main thread during the next frame (at once when no engine is running).
    static void PostToMainThread(std::function<void()> task);
};

template <class T>
class RemoteConfigSDK : public FastSingleton<T>, public RemoteConfigSDKBase {
public:
    /// Raised once per fetch, after the values are in place (also when the fetch failed).
    engine::Event<> onLoaded;
    bool loaded = false;

    /// Starts a fetch that always asks the server; the merge and EndLoad follow on the main thread.
    void InitRemoteConfig() {
        loaded = false;
        engine::Log::Info("Fetching data...");
        const engine::Ref<T> self(static_cast<T*>(this));
        IRemoteConfigService* service = Service();
        if (!service) {
            // Without a service the coded values stand, but whoever waits for them must still hear of it.
            engine::Log::Warning("No remote-configuration service; the coded values stand.");
            PostToMainThread([self] {
                if (T* target = self.Get()) target->EndLoad(false);
            });
            return;
        }
        service->FetchAsync(std::chrono::seconds{0}, [self](FetchTaskOutcome outcome) {
            PostToMainThread([self, outcome] {
                if (T* target = self.Get()) target->FetchComplete(outcome);
            });
        });
    }

    /// Announces readiness: raises onLoaded. `isNew`: the values come from a successful fetch.
    virtual void EndLoad(bool isNew = false) {
        (void)isNew;
        onLoaded.Invoke();
        loaded = true;
    }

protected:
    /// Main thread: status lines, activation, merge of every field, then EndLoad.
    void FetchComplete(FetchTaskOutcome outcome) {
        LogTaskOutcome(outcome);
        bool isNew = false;
        if (IRemoteConfigService* service = Service()) {
            isNew = ApplyLastFetchStatus(*service);
            MergeKeys(*service);
        }
        EndLoad(isNew);
    }

    /// Every listed field, in order, takes the service's value for its name; a value that cannot be read
    /// leaves its field unchanged.
    void MergeKeys(const IRemoteConfigService& service) {
        T& self = static_cast<T&>(*this);
        std::apply([&](const auto&... field) { (MergeField(service, field.name, self.*field.member), ...); },
                   T::Fields());
    }

private:
    template <class Member>
    static void MergeField(const IRemoteConfigService& service, std::string_view name, Member& member) {
        try {
            RemoteConfigUtils::ReadKey(service, name, member);
        } catch (const std::exception& e) {
            engine::Log::Warning("Invalid key: " + std::string(name) + "--" + e.what());
        }
    }
};

}  // namespace game
