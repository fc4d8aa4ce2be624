// Analytics service of the desktop build: every event becomes one JSON line in a file, so a tester can
// read exactly what a phone build would have sent.
#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>

#include "game/services/analytics/IAnalyticsService.h"

namespace game {

class FileAnalyticsService : public IAnalyticsService {
public:
    /// Appends to `path` (created with its folder if missing).
    explicit FileAnalyticsService(const std::filesystem::path& path);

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
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace game
