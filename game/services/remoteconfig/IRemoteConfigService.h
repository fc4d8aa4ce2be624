// The remote-configuration service as the game sees it; the adapters implement it.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "game/services/remoteconfig/ConfigValue.h"

namespace game {

enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Unknown, Error, Throttled };
/// How the fetch task itself ended (separate from what the last fetch status says).
enum class FetchTaskOutcome { Completed, Canceled, Faulted };

/// What the service knows about its last fetch.
struct ConfigInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::Unknown;
    /// When the last successful fetch happened (epoch when none).
    std::chrono::system_clock::time_point fetchTime{};
    /// Until when the server refuses fetches, when throttled.
    std::chrono::system_clock::time_point throttledEndTime{};
    /// Why the last fetch failed, when the service can say ("no remote-configuration file is set").
    std::string failureMessage;
};

class IRemoteConfigService {
public:
    using FetchCallback = std::function<void(FetchTaskOutcome)>;

    virtual ~IRemoteConfigService() = default;
    /// Fetches new values unless the cached ones are younger than `cacheExpiration` (zero: always ask).
    /// `done` may run on any thread.
    virtual void FetchAsync(std::chrono::seconds cacheExpiration, FetchCallback done) = 0;
    /// Makes the last fetched values the ones GetValue returns; false when there was nothing new.
    virtual bool ActivateFetched() = 0;
    virtual ConfigInfo Info() const = 0;
    /// The active value of `key` (the static value when the service does not hold it). Main thread.
    virtual ConfigValue GetValue(std::string_view key) const = 0;
};

}  // namespace game
