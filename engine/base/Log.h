// The engine's debug log: one line per message, with its level, to standard error and to an optional file.
// Messages often carry values from outside (stored strings, server texts), so a line is written the way it
// can be trusted: control characters are escaped ("\n", "\x1b") and a line longer than kMaxLineBytes is
// cut, so no value can forge a line of its own or bury the log.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    /// Longest message written whole, bytes; the rest of a longer one is replaced by a note of its size.
    static constexpr std::size_t kMaxLineBytes = 4096;
    /// Longest value Excerpt keeps, bytes: enough to recognise a value, short enough to keep a line readable.
    static constexpr std::size_t kExcerptBytes = 120;

    /// Also append every line to this file (created if missing). An empty path stops the file copy. False,
    /// with `error` set, when the file cannot be opened; lines then go to standard error only.
    static bool SetFile(const std::string& path, std::string* error = nullptr);
    /// Lines below this level are dropped (default Info).
    static void SetMinLevel(LogLevel level);
    /// Silence standard error (tests that provoke errors on purpose keep their output readable).
    static void SetConsoleEnabled(bool enabled);

    /// Writes one line: control characters escaped, cut at kMaxLineBytes. Listeners get the message as given.
    static void Write(LogLevel level, std::string_view message);
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }

    /// Observers see every message as it was given (before escaping and cutting); tests use this to assert
    /// that a warning was logged. Returns a token for
    /// RemoveListener. Main thread only.
    using Listener = void (*)(void* user, LogLevel level, std::string_view message);
    static int AddListener(Listener listener, void* user);
    static void RemoveListener(int token);

    /// `value` as it may appear inside a message: at most `maxBytes` (cut at a character boundary, with the
    /// number of bytes left out), control characters escaped. Write applies it with kMaxLineBytes.
    static std::string Excerpt(std::string_view value, std::size_t maxBytes = kExcerptBytes);
};

const char* ToString(LogLevel level);

}  // namespace engine
