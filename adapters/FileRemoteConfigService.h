// Remote-configuration service of the desktop build: each fetch reads the values from a JSON file (one
// object, key → value), so a tester can tune the game by editing a file. Tests can script the fetch status.
#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "adapters/ServiceSimulation.h"
#include "engine/base/Result.h"
#include "game/services/remoteconfig/IRemoteConfigService.h"

namespace game {

/// Main thread only: fetches read the file at once; their completion comes on the main thread, in a
/// simulated run kFetchSeconds of game time later and dated by the simulation's clock, otherwise on the
/// next frame, as a phone SDK's would arrive.
class FileRemoteConfigService : public IRemoteConfigService {
public:
    /// What the next fetches report. FromFile: success when the file reads as a JSON object, else a failed
    /// fetch whose task ends in an error and whose status says why (no file set, unreadable, not JSON).
    enum class Mode { FromFile, Failure, Throttled, Pending };

    /// Largest file read, bytes; remote values are a few short texts.
    static constexpr std::uintmax_t kMaxFileBytes = 1 << 20;

    /// Seconds of game time a simulated fetch takes.
    static constexpr float kFetchSeconds = 0.5f;

    /// `file` empty: no remote values, every fetch fails and the coded defaults stand. `simulation` (may
    /// be null) must outlive this object.
    explicit FileRemoteConfigService(std::filesystem::path file, ServiceSimulation* simulation = nullptr);

    void SetMode(Mode mode) { mode_ = mode; }
    /// How the fetch task itself ends from now on, independent of the status (by default: Completed, or
    /// Faulted when the file could not be read).
    void SetTaskOutcome(FetchTaskOutcome outcome) { outcome_ = outcome; }
    /// How long a throttled fetch says the server refuses, seconds (default 3600).
    void SetThrottleDuration(std::chrono::seconds duration) { throttle_ = duration; }
    /// Fetches asked for so far (a fetch served from the cache counts too).
    int FetchCount() const { return fetchCount_; }
    const std::filesystem::path& File() const { return file_; }

    void FetchAsync(std::chrono::seconds cacheExpiration, FetchCallback done) override;
    bool ActivateFetched() override;
    ConfigInfo Info() const override { return info_; }
    ConfigValue GetValue(std::string_view key) const override;

private:
    using Values = std::map<std::string, std::string, std::less<>>;
    // The file's values, or why they cannot be had.
    engine::Result<Values> ReadFile() const;

    std::filesystem::path file_;
    ServiceSimulation* simulation_;
    Mode mode_ = Mode::FromFile;
    std::optional<FetchTaskOutcome> outcome_;
    std::chrono::seconds throttle_{3600};
    int fetchCount_ = 0;
    std::optional<Values> fetched_;
    Values active_;
    ConfigInfo info_;
};

}  // namespace game
