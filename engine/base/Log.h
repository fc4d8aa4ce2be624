// The engine's debug log: one line per message, with its level, to standard error and to an optional file.
// Messages often carry values from outside (stored strings, server texts), so a line is written the way it
// can be trusted: control characters are escaped ("\n", "\x1b") and a line longer than kMaxLineBytes is
// cut, so no value can forge a line of its own or bury the log. The file is bounded as a whole too: a line
// repeated back to back is written once with its count, a noisy source is held to a LogBudget, and the file
// is rotated at a size, so a peer that sends the same message for an hour costs a few megabytes at most.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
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

    /// Size at which the file is rotated, bytes: the file and its one old copy stay under twice this.
    static constexpr std::uintmax_t kMaxFileBytes = 1u << 20;

    /// Also append every line to this file (created if missing). An empty path stops the file copy. False,
    /// with `error` set, when the file cannot be opened or is not a regular file (a pipe, a device: writing
    /// there could block or never end); lines then go to standard error only. Once the file reaches
    /// `maxFileBytes` it is renamed to "<path>.1", replacing the older copy, and a fresh file is begun.
    static bool SetFile(const std::string& path, std::string* error = nullptr,
                        std::uintmax_t maxFileBytes = kMaxFileBytes);
    /// Lines below this level are dropped (default Info).
    static void SetMinLevel(LogLevel level);
    /// Silence standard error (tests that provoke errors on purpose keep their output readable).
    static void SetConsoleEnabled(bool enabled);
    /// Lines below this level stay off standard error but still reach the file (default Info). On the
    /// console the debug console's colour markup ("<color=#0092cc>...</color>") is left out.
    static void SetConsoleMinLevel(LogLevel level);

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

/// Holds one source that may log at any rate (a peer's messages) to `perWindow` entries (a line, or the
/// few lines of one message) in each window of `window`: past that, entries are counted instead of
/// written, and the count is logged once, when the next entry is admitted. One owner thread; the clock is a
/// steady one, since the budget bounds bytes on disk per second of the machine's time, not of the game's.
class LogBudget {
public:
    using Clock = std::chrono::steady_clock;

    LogBudget(std::string source, int perWindow, Clock::duration window = std::chrono::seconds(1));

    /// Whether the caller may log an entry now. A refused one is counted; the first admitted entry after
    /// a refusal is preceded by "<source>: N left out of the log".
    bool Admit(Clock::time_point now = Clock::now());

private:
    std::string source_;
    int perWindow_;
    Clock::duration window_;
    Clock::time_point windowStart_{};
    int admitted_ = 0;
    long long leftOut_ = 0;
};

}  // namespace engine
