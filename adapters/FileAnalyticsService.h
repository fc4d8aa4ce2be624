// Analytics service of the desktop build: every event becomes one JSON line in a file, so a tester can
// read exactly what a phone build would have sent.
#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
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

    /// Appends to `path` (created with its folder if missing). With a `simulation` (which must outlive
    /// this object) the app-instance identifier comes from the run's seed and arrives on the main thread
    /// kAppInstanceIdSeconds later; without one it is answered at once from a fixed sequence.
    explicit FileAnalyticsService(const std::filesystem::path& path, ServiceSimulation* simulation = nullptr);

    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& params) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;
    void GetAppInstanceId(std::function<void(std::optional<std::string>)> done) override;

    /// Attribution events from other SDKs share the file, marked with where they came from.
    void LogMarked(const std::string& source, const std::string& name,
                   const std::vector<AnalyticsParameter>& params);

private:
    void Write(const nlohmann::ordered_json& fields);
    std::mutex mutex_;
    std::ofstream out_;
    std::filesystem::path path_;
    ServiceSimulation* simulation_;
    std::mt19937_64 random_;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace game
