/*
 * Appends every analytics record as one JSON line to a file that the constructor opens and the
 * destructor closes. The three logging methods each build an ordered object and hand it to Write,
 * which adds the elapsed time and writes under a mutex. A file that can't be opened doesn't stop
 * construction; each later Write throws instead, so callers must be ready for std::runtime_error.
 * The app-instance identifier takes a separate path through the simulation and never touches the
 * file.
 */
#include "adapters/FileAnalyticsService.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <nlohmann/json.hpp>
#include <random>
#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/base/RegularFile.h"

namespace game {
namespace {

nlohmann::ordered_json ParamsJson(const std::vector<AnalyticsParameter>& params) {
    nlohmann::ordered_json obj = nlohmann::ordered_json::object();
    // A repeated name keeps its first position in the object but takes the last value.
    for (const auto& p : params)
        std::visit([&](const auto& v) { obj[p.name] = v; }, p.value);
    return obj;
}

// An empty file, or one whose last byte can't be read, counts as ending on a whole line.
bool EndsMidLine(int fd, std::uintmax_t size) {
    char last = '\n';
    return size > 0 && ::pread(fd, &last, 1, static_cast<off_t>(size - 1)) == 1 && last != '\n';
}

}  // namespace

FileAnalyticsService::FileAnalyticsService(const std::filesystem::path& path, ServiceSimulation* simulation)
    : path_(path),
      simulation_(simulation),
      random_(simulation ? simulation->Stream("analytics") : std::mt19937_64()) {
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    std::uintmax_t size = 0;
    std::string error;
    // Read as well, to look at the last byte an earlier run left.
    file_ = engine::OpenRegularFile(path.string(), O_RDWR | O_APPEND | O_CREAT, size, error);
    if (file_ < 0)
        engine::Log::Error("Analytics events are not written: '" + path.string() + "': " + error);
    else
        lineCut_ = EndsMidLine(file_, size);
}

FileAnalyticsService::~FileAnalyticsService() {
    if (file_ >= 0) ::close(file_);
}

void FileAnalyticsService::Write(const nlohmann::ordered_json& fields) {
    auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_);
    // Milliseconds since this object was built, from the steady clock, so setting the system clock
    // can't make the times jump. The ordered object keeps "t" first on the line.
    nlohmann::ordered_json line = {{"t", ms.count()}};
    line.update(fields);
    std::lock_guard lock(mutex_);
    if (file_ < 0) throw std::runtime_error("cannot write the analytics file " + path_.string());
    // After a cut write such as {"t":12,"ev the leading newline confines the damage to that one
    // line.
    const std::string text = (lineCut_ ? "\n" : "") + line.dump() + '\n';
    lineCut_ = !engine::WriteAll(file_, text);
    if (lineCut_) throw std::runtime_error("cannot write the analytics file " + path_.string());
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
    // Sixteen hex digits and the terminator; a draw of 255 is padded to 00000000000000ff.
    char id[17];
    snprintf(id, sizeof id, "%016llx", static_cast<unsigned long long>(random_()));
    if (!simulation_) return done(std::string(id));
    simulation_->After(kAppInstanceIdSeconds,
                       [done = std::move(done), answer = std::string(id)] { done(answer); });
}

}  // namespace game
