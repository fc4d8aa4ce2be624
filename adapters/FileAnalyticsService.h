// Analytics service of the desktop build: every event becomes one JSON line in a file, so a tester can
// read exactly what a phone build would have sent.
#pragma once

#include <chrono>
#include <filesystem>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>

#include "adapters/ServiceSimulation.h"
#include "game/services/analytics/IAnalyticsService.h"

namespace game {

class FileAnalyticsService : public IAnalyticsService {
public:
    /// Seconds of game time the app-instance identifier takes to arrive in a simulated run.
    static constexpr float kAppInstanceIdSeconds = 0.2f;

    /// Appends to `path` (created with its folder if missing; refused, with an error in the log, when it is
    /// not a regular file), starting on a fresh line if an earlier run was cut off mid-line (a full disk,
    /// a kill). With a `simulation` (which must outlive
    /// this object) the app-instance identifier comes from the run's seed and arrives on the main thread
    /// kAppInstanceIdSeconds later; without one it is answered at once from a fixed sequence.
    explicit FileAnalyticsService(const std::filesystem::path& path, ServiceSimulation* simulation = nullptr);
    ~FileAnalyticsService() override;
    FileAnalyticsService(const FileAnalyticsService&) = delete;
    FileAnalyticsService& operator=(const FileAnalyticsService&) = delete;

    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& params) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;
    void GetAppInstanceId(std::function<void(std::optional<std::string>)> done) override;

    /// Attribution events from other SDKs share the file, marked with where they came from.
    void LogMarked(const std::string& source, const std::string& name,
                   const std::vector<AnalyticsParameter>& params);

private:
    void Write(const nlohmann::ordered_json& fields);
    std::mutex mutex_;
    int file_ = -1;
    // The last write stopped inside its line; the next one starts a new line first.
    bool lineCut_ = false;
    std::filesystem::path path_;
    ServiceSimulation* simulation_;
    std::mt19937_64 random_;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace game
