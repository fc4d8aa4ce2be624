/*
 * Writes log lines to the console, an optional file and registered listeners, all from one
 * process-wide state behind a mutex. Write escapes and shortens a line when needed, prints it
 * under the lock, then calls the listeners after releasing it. The settings take the same lock, so
 * they can change while another thread logs.
 */
#include "engine/base/Log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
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

// Built on first use, so logging also works while other static objects are still being
// constructed.
LogState& State() {
    static LogState state;
    return state;
}

bool NeedsEscape(unsigned char c) {
    // Tabs pass, and so do bytes from 0x80 up, which keeps UTF-8 text readable.
    return (c < 0x20 && c != '\t') || c == 0x7f;
}

bool IsClean(std::string_view message, std::size_t maxBytes) {
    if (message.size() > maxBytes) return false;
    for (const char c : message)
        if (NeedsEscape(static_cast<unsigned char>(c))) return false;
    return true;
}

// Never ends inside a UTF-8 sequence: a continuation byte is not a place to cut.
std::size_t CutPoint(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return text.size();
    std::size_t cut = maxBytes;
    // text[cut] is the first byte left out. If a two-byte character sits at 9 and 10 and the limit
    // is 10, the cut moves back to 9 and drops it whole.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return cut;
}

void AppendEscaped(std::string& out, char c) {
    switch (c) {
        case '\n':
            out += "\\n";
            return;
        case '\r':
            out += "\\r";
            return;
        default: {
            char hex[8];
            // The cast keeps a negative char from printing as a long sign-extended number; byte
            // 0x1b becomes \x1b.
            std::snprintf(hex, sizeof hex, "\\x%02x", static_cast<unsigned char>(c));
            out += hex;
        }
    }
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

bool Log::SetFile(const std::string& path, std::string* error) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // The old file is closed first, so an empty path just ends file logging and a failed open
    // leaves none.
    s.file.close();
    s.file.clear();
    if (path.empty()) return true;
    // Cleared so that an earlier error is not reported as this one's cause.
    errno = 0;
    s.file.open(path, std::ios::app);
    if (s.file.is_open()) return true;
    if (error) *error = errno ? std::strerror(errno) : "cannot be opened";
    return false;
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

std::string Log::Excerpt(std::string_view message, std::size_t maxBytes) {
    if (IsClean(message, maxBytes)) return std::string(message);
    // The limit counts input bytes; escapes and the note at the end come on top. Seven bytes with
    // limit 4 give four, escaped, and "... (3 more bytes)".
    const std::size_t cut = CutPoint(message, maxBytes);
    std::string out;
    out.reserve(cut + 32);
    for (std::size_t i = 0; i < cut; ++i) {
        if (NeedsEscape(static_cast<unsigned char>(message[i])))
            AppendEscaped(out, message[i]);
        else
            out.push_back(message[i]);
    }
    if (cut < message.size()) out += "... (" + std::to_string(message.size() - cut) + " more bytes)";
    return out;
}

void Log::Write(LogLevel level, std::string_view raw) {
    // Most lines are clean and short, and pass through without a copy.
    std::string cleaned;
    std::string_view message = raw;
    if (!IsClean(raw, kMaxLineBytes)) message = cleaned = Excerpt(raw, kMaxLineBytes);
    auto& s = State();
    std::vector<LogState::Entry> listeners;
    {
        std::lock_guard lock(s.mutex);
        // The minimum level holds for listeners too.
        if (level < s.minLevel) return;
        if (s.console) std::cerr << "[" << ToString(level) << "] " << message << '\n';
        if (s.file.is_open()) {
            s.file << "[" << ToString(level) << "] " << message << '\n';
            // Flushed per line, so the line has left the stream's buffer if the program then
            // crashes.
            s.file.flush();
        }
        // Called from a copy outside the lock, a listener may itself log or add and remove
        // listeners without deadlock.
        listeners = s.listeners;
    }
    // Listeners get the raw message, neither escaped nor cut.
    for (const auto& l : listeners)
        l.fn(l.user, level, raw);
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
    // An unknown token removes nothing.
    std::erase_if(s.listeners, [token](const LogState::Entry& e) { return e.token == token; });
}

}  // namespace engine
