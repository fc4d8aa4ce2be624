// The engine's debug log: one line per message, with its level, to standard error and to an optional file.
#pragma once

#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    /// Also append every line to this file (created if missing). An empty path stops the file copy.
    static void SetFile(const std::string& path);
    /// Lines below this level are dropped (default Info).
    static void SetMinLevel(LogLevel level);
    /// Silence standard error (tests that provoke errors on purpose keep their output readable).
    static void SetConsoleEnabled(bool enabled);

    static void Write(LogLevel level, std::string_view message);
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }

    /// Observers see every line; tests use this to assert that a warning was logged. Returns a token for
    /// RemoveListener. Main thread only.
    using Listener = void (*)(void* user, LogLevel level, std::string_view message);
    static int AddListener(Listener listener, void* user);
    static void RemoveListener(int token);
};

const char* ToString(LogLevel level);

}  // namespace engine
