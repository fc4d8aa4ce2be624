/*
 * Turns analytics calls into JSON lines appended to one file. The event and property methods build
 * an ordered object and hand it to a single writer, which stamps it with elapsed time, takes the
 * lock and flushes. The app-instance identifier never touches the file: it is drawn from the
 * random stream and given to a callback, through the simulation when there is one.
 */
#include "adapters/FileAnalyticsService.h"

#include <nlohmann/json.hpp>
#include <random>
#include <stdexcept>

namespace game {
namespace {

// The visit stores whichever type the parameter holds, so no value is turned into text first. If a
// name occurs twice, the last value wins.
nlohmann::ordered_json ParamsJson(const std::vector<AnalyticsParameter>& params) {
    nlohmann::ordered_json obj = nlohmann::ordered_json::object();
    for (const auto& p : params)
        std::visit([&](const auto& v) { obj[p.name] = v; }, p.value);
    return obj;
}

}  // namespace

FileAnalyticsService::FileAnalyticsService(const std::filesystem::path& path, ServiceSimulation* simulation)
    : path_(path),
      simulation_(simulation),
      random_(simulation ? simulation->Stream("analytics") : std::mt19937_64()) {
    // A failed folder or open raises nothing here. The stream stays in its failed state, and the
    // first Write throws.
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    out_.open(path, std::ios::app);
}

void FileAnalyticsService::Write(const nlohmann::ordered_json& fields) {
    auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_);
    // Milliseconds since construction, on a clock that never steps back. "t" goes in first, so it
    // leads the line.
    nlohmann::ordered_json line = {{"t", ms.count()}};
    line.update(fields);
    // The lock covers the check, the write and the flush, so lines from two threads cannot mix.
    std::lock_guard lock(mutex_);
    if (!out_) throw std::runtime_error("cannot write the analytics file " + path_.string());
    out_ << line.dump() << '\n';
    out_.flush();
}

void FileAnalyticsService::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& params) {
    Write({{"event", name}, {"params", ParamsJson(params)}});
}

void FileAnalyticsService::LogMarked(const std::string& source, const std::string& name,
                                     const std::vector<AnalyticsParameter>& params) {
    Write({{"event", name}, {"params", ParamsJson(params)}, {"source", source}});
}

void FileAnalyticsService::SetUserProperty(const std::string& name, const std::string& value) {
    Write({{"user_property", name}, {"value", value}});
}

void FileAnalyticsService::GetAppInstanceId(std::function<void(std::optional<std::string>)> done) {
    // 16 hexadecimal digits for 64 bits, padded with zeros, plus the terminator.
    char id[17];
    snprintf(id, sizeof id, "%016llx", static_cast<unsigned long long>(random_()));
    if (!simulation_) return done(std::string(id));
    simulation_->After(kAppInstanceIdSeconds,
                       [done = std::move(done), answer = std::string(id)] { done(answer); });
}

}  // namespace game
