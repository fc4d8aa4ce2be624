/*
 * Turns each message into one line with its level in brackets, sends it to standard error and to a
 * file, then hands the raw text to the registered listeners. The settings, the descriptor, the
 * repeat count and the listeners share one process-wide LogState behind one mutex: the Log methods
 * that touch it take the lock, and the helpers that are passed the state leave locking to them. A
 * message goes from Write through Excerpt if it needs escaping or cutting, then the repeat check,
 * then Emit. LogBudget keeps its own counters and reaches the log only through Log::Warning.
 */
#include "engine/base/Log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <mutex>
#include <vector>

#include "engine/base/RegularFile.h"

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;  // the network thread may log too
    int file = -1;
    std::string path;
    std::uintmax_t maxFileBytes = Log::kMaxFileBytes;
    // Set from the file's size on opening and raised by each write, so content left by an earlier
    // run counts toward the limit.
    std::uintmax_t fileBytes = 0;
    LogLevel minLevel = LogLevel::Info;
    LogLevel consoleMinLevel = LogLevel::Info;
    bool console = true;
    // The last line written, and how many times it has come again since.
    bool hasLast = false;
    LogLevel lastLevel = LogLevel::Info;
    std::string lastLine;
    long long repeats = 0;
    struct Entry {
        int token;
        Log::Listener fn;
        void* user;
    };
    std::vector<Entry> listeners;
    int nextToken = 1;
};

void FlushRepeats(LogState& s);
void CloseFile(LogState& s);

LogState& State() {
    // The count of a line still repeating when the process ends is not lost.
    static struct Owned : LogState {
        ~Owned() {
            FlushRepeats(*this);
            CloseFile(*this);
        }
    } state;
    return state;
}

// Bytes from 0x80 up pass, so UTF-8 text stays readable.
bool NeedsEscape(unsigned char c) {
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
    // For "aé" (61 C3 A9) and a limit of 2, text[2] is the continuation byte A9, so the cut moves
    // back to 1 and é is dropped whole. The index is in range because the text is longer than
    // maxBytes here.
    std::size_t cut = maxBytes;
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
            std::snprintf(hex, sizeof hex, "\\x%02x", static_cast<unsigned char>(c));
            out += hex;
        }
    }
}

// The debug console's colour markup means nothing on a terminal.
std::string WithoutMarkup(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        // Tags are dropped one at a time without being paired: "<color=#0092cc>hi</color>" gives
        // "hi", and so does "hi</color>".
        const bool opening = text.starts_with("<color=");
        if (opening || text.starts_with("</color>")) {
            const std::size_t end = text.find('>');
            // A tag that never closes is kept as text, so a cut message does not lose its tail.
            if (end == std::string_view::npos) {
                out += text;
                break;
            }
            text.remove_prefix(end + 1);
            continue;
        }
        out.push_back(text.front());
        text.remove_prefix(1);
    }
    return out;
}

std::string Line(LogLevel level, std::string_view message) {
    std::string line;
    // The longest level name, WARNING, needs 11 extra bytes: 7 letters, "[", "] " and the newline.
    line.reserve(message.size() + 12);
    line += '[';
    line += ToString(level);
    line += "] ";
    line += message;
    line += '\n';
    return line;
}

int OpenForAppend(const std::string& path, std::uintmax_t& size, std::string& error) {
    return OpenRegularFile(path, O_WRONLY | O_APPEND | O_CREAT, size, error);
}

void CloseFile(LogState& s) {
    if (s.file >= 0) ::close(s.file);
    s.file = -1;
}

// Keeps one old copy; a failed reopen leaves the console only, which is better than an endless file.
void Rotate(LogState& s) {
    // The descriptor follows the file, not its name: kept open across the rename, it would go on
    // appending to the old copy.
    CloseFile(s);
    const std::string old = s.path + ".1";
    std::rename(s.path.c_str(), old.c_str());
    std::string error;
    s.file = OpenForAppend(s.path, s.fileBytes, error);
}

void WriteToFile(LogState& s, const std::string& line) {
    if (s.file < 0) return;
    std::string_view rest = line;
    while (!rest.empty()) {
        const ssize_t n = ::write(s.file, rest.data(), rest.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return;  // a full disk: the line is lost, the game goes on
        }
        rest.remove_prefix(static_cast<std::size_t>(n));
        s.fileBytes += static_cast<std::uintmax_t>(n);
    }
    // Checked only after the whole line is out, so a line is never split between the two files.
    if (s.fileBytes >= s.maxFileBytes) Rotate(s);
}

void Emit(LogState& s, LogLevel level, std::string_view message) {
    // The console level and the markup removal affect this copy only; the file gets the message
    // with its markup.
    if (s.console && level >= s.consoleMinLevel) {
        const std::string shown = WithoutMarkup(message);
        std::cerr << "[" << ToString(level) << "] " << shown << '\n';
    }
    WriteToFile(s, Line(level, message));
}

// Goes through Emit, since Write would lock the mutex a second time. Using the level of the
// repeated line puts the note through the same console filter as the line itself.
void FlushRepeats(LogState& s) {
    if (s.repeats == 0) return;
    const std::string note = "(the line above came " + std::to_string(s.repeats) + " more time" +
                             (s.repeats == 1 ? "" : "s") + ")";
    s.repeats = 0;
    Emit(s, s.lastLevel, note);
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

bool Log::SetFile(const std::string& path, std::string* error, std::uintmax_t maxFileBytes) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Must come before CloseFile, so that the count lands in the file that holds the line it
    // refers to. Clearing hasLast then makes the new file start with a full line even if the same
    // message comes again.
    FlushRepeats(s);
    s.hasLast = false;
    CloseFile(s);
    s.path = path;
    s.maxFileBytes = maxFileBytes;
    if (path.empty()) return true;
    std::string problem;
    s.file = OpenForAppend(path, s.fileBytes, problem);
    if (s.file < 0) {
        if (error) *error = problem;
        return false;
    }
    // A file left at its size by an earlier run starts this one as the old copy.
    if (s.fileBytes >= s.maxFileBytes) Rotate(s);
    return true;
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

void Log::SetConsoleMinLevel(LogLevel level) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.consoleMinLevel = level;
}

std::string Log::Excerpt(std::string_view message, std::size_t maxBytes) {
    if (IsClean(message, maxBytes)) return std::string(message);
    const std::size_t cut = CutPoint(message, maxBytes);
    std::string out;
    out.reserve(cut + 32);
    // The limit counts input bytes; escapes can make the result longer, as one 0x1b byte becomes
    // the four characters \x1b.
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
    // The view points into cleaned, which therefore has to live until the end of the method.
    if (!IsClean(raw, kMaxLineBytes)) message = cleaned = Excerpt(raw, kMaxLineBytes);
    auto& s = State();
    std::vector<LogState::Entry> listeners;
    {
        std::lock_guard lock(s.mutex);
        // Returns before the listeners are copied, so they do not see a message below the minimum
        // level either.
        if (level < s.minLevel) return;
        if (s.hasLast && level == s.lastLevel && message == s.lastLine) {
            // Only the output is held back; listeners are still called for each repeat.
            ++s.repeats;
        } else {
            FlushRepeats(s);
            Emit(s, level, message);
            s.hasLast = true;
            s.lastLevel = level;
            s.lastLine.assign(message);
        }
        listeners = s.listeners;
    }
    // Called on a copy after the lock is released, so a listener may itself log or remove a
    // listener without deadlock.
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
    std::erase_if(s.listeners, [token](const LogState::Entry& e) { return e.token == token; });
}

LogBudget::LogBudget(std::string source, int perWindow, Clock::duration window)
    : source_(std::move(source)), perWindow_(perWindow), window_(window) {}

bool LogBudget::Admit(Clock::time_point now) {
    // A window starts at the first call after the previous one has run out, not on a fixed grid.
    if (now - windowStart_ >= window_) {
        windowStart_ = now;
        admitted_ = 0;
    }
    if (admitted_ >= perWindow_) {
        ++leftOut_;
        return false;
    }
    ++admitted_;
    if (leftOut_ > 0) {
        // With perWindow 2, five calls in one window admit two and count three; the next admitted
        // call logs "3 left out of the log" before the caller writes its entry. This note does not
        // use up the budget.
        Log::Warning(source_ + ": " + std::to_string(leftOut_) + " left out of the log");
        leftOut_ = 0;
    }
    return true;
}

}  // namespace engine
