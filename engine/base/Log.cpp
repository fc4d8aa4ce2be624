#include "engine/base/Log.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <mutex>
#include <vector>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;  // the network thread may log too
    std::ofstream file;
    LogLevel minLevel = LogLevel::Info;
    bool console = true;
    struct Entry {
        int token;
        Log::Listener fn;
        void* user;
    };
    std::vector<Entry> listeners;
    int nextToken = 1;
};

LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

const char* ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "INFO";
        case LogLevel::Warning:
            return "WARNING";
        case LogLevel::Error:
            return "ERROR";
    }
    return "?";
}

void Log::SetFile(const std::string& path) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.file.close();
    if (!path.empty()) s.file.open(path, std::ios::app);
}

void Log::SetMinLevel(LogLevel level) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.minLevel = level;
}

void Log::SetConsoleEnabled(bool enabled) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.console = enabled;
}

void Log::Write(LogLevel level, std::string_view message) {
    auto& s = State();
    std::vector<LogState::Entry> listeners;
    {
        std::lock_guard lock(s.mutex);
        if (level < s.minLevel) return;
        if (s.console) std::cerr << "[" << ToString(level) << "] " << message << '\n';
        if (s.file.is_open()) {
            s.file << "[" << ToString(level) << "] " << message << '\n';
            s.file.flush();
        }
        listeners = s.listeners;
    }
    for (const auto& l : listeners)
        l.fn(l.user, level, message);
}

int Log::AddListener(Listener listener, void* user) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.listeners.push_back({s.nextToken, listener, user});
    return s.nextToken++;
}

void Log::RemoveListener(int token) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.listeners, [token](const LogState::Entry& e) { return e.token == token; });
}

}  // namespace engine
