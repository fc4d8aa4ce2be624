// The log lines of a test, of a level and above, for its assertions. Lines may come from any thread
// (the socket client logs from its network thread).
#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/Log.h"

namespace testsupport {

class LogCapture {
public:
    explicit LogCapture(engine::LogLevel least = engine::LogLevel::Warning) : least_(least) {
        token_ = engine::Log::AddListener(&LogCapture::OnLine, this);
    }
    ~LogCapture() { engine::Log::RemoveListener(token_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// Lines that contain `needle`.
    int Count(std::string_view needle) const {
        return CountWhere(needle, [](engine::LogLevel) { return true; });
    }
    bool Contains(std::string_view needle) const { return Count(needle) > 0; }
    /// Lines of exactly `level` that contain `needle`.
    int CountAt(engine::LogLevel level, std::string_view needle) const {
        return CountWhere(needle, [level](engine::LogLevel l) { return l == level; });
    }
    /// Every line so far, oldest first.
    std::vector<std::string> Lines() const {
        std::lock_guard lock(mutex_);
        std::vector<std::string> out;
        for (const auto& [level, line] : lines_)
            out.push_back(line);
        return out;
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        lines_.clear();
    }

private:
    template <class LevelTest>
    int CountWhere(std::string_view needle, LevelTest levelTest) const {
        std::lock_guard lock(mutex_);
        int n = 0;
        for (const auto& [level, line] : lines_)
            if (levelTest(level) && line.find(needle) != std::string::npos) ++n;
        return n;
    }
    static void OnLine(void* user, engine::LogLevel level, std::string_view message) {
        auto* self = static_cast<LogCapture*>(user);
        if (level < self->least_) return;
        std::lock_guard lock(self->mutex_);
        self->lines_.emplace_back(level, std::string(message));
    }

    const engine::LogLevel least_;
    mutable std::mutex mutex_;
    std::vector<std::pair<engine::LogLevel, std::string>> lines_;
    int token_ = 0;
};

}  // namespace testsupport
