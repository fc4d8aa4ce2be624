/*
 * Holds the part of a remote fetch that needs no knowledge of the config type. It finds the
 * service, moves completion work to the main thread and turns the service's status into log lines.
 * The task outcome is only logged; the last fetch status decides whether fetched values are
 * activated and reported as new.
 */
#include "game/services/remoteconfig/RemoteConfigSDK.h"

#include <ctime>

#include "engine/core/Engine.h"
#include "game/services/ServicesHolder.h"

namespace game {

IRemoteConfigService* RemoteConfigSDKBase::Service() {
    return ServicesHolder::Current().remoteConfig;
}

std::string RemoteConfigSDKBase::FormatTime(std::chrono::system_clock::time_point time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    // The text takes 23 characters for a four-digit year. When it does not fit, strftime returns 0
    // and leaves the buffer unspecified, hence the "?".
    if (std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &utc) == 0) return "?";
    return text;
}

void RemoteConfigSDKBase::LogTaskOutcome(FetchTaskOutcome outcome) {
    switch (outcome) {
        case FetchTaskOutcome::Canceled:
            engine::Log::Info("Fetch canceled.");
            break;
        case FetchTaskOutcome::Faulted:
            engine::Log::Info("Fetch encountered an error.");
            break;
        case FetchTaskOutcome::Completed:
            engine::Log::Info("Fetch completed successfully!");
            break;
    }
}

bool RemoteConfigSDKBase::ApplyLastFetchStatus(IRemoteConfigService& service) {
    const ConfigInfo info = service.Info();
    switch (info.lastFetchStatus) {
        case LastFetchStatus::Success:
            // Must come before returning, because FetchComplete merges the fields from the service
            // right afterwards.
            service.ActivateFetched();
            engine::Log::Info("Remote data loaded and ready (last fetch time " + FormatTime(info.fetchTime) +
                              ").");
            return true;
        case LastFetchStatus::Failure:
            if (info.lastFetchFailureReason == FetchFailureReason::Throttled)
                engine::Log::Info("Fetch throttled until " + FormatTime(info.throttledEndTime));
            else if (!info.failureMessage.empty())
                engine::Log::Info("Fetch failed: " + info.failureMessage);
            else
                engine::Log::Info("Fetch failed for unknown reason");
            return false;
        case LastFetchStatus::Pending:
            engine::Log::Info("Latest Fetch call still pending.");
            return false;
    }
    return false;
}

// Without an engine the task has already finished, on the calling thread, when this returns.
void RemoteConfigSDKBase::PostToMainThread(std::function<void()> task) {
    if (engine::Engine::Exists())
        engine::Engine::Get().MainThread().Post(std::move(task));
    else
        task();
}

}  // namespace game
