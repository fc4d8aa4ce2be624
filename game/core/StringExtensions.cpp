/*
 * Turns bytes into Base64 text and date text into a wall-clock time point. The date path trims the
 * text, then reads it left to right with small helpers that share one position: a number or an
 * expected character moves it forward, and the first mismatch ends the reading with nullopt.
 * ConvertToDateTime adds a fallback value and a log line on top of TryParseDateTime, which is
 * silent. Nothing is kept between calls.
 */
#include "game/core/StringExtensions.h"

#include <cstdint>
#include <optional>

#include "engine/base/Log.h"

namespace game {

std::string StringExtensions::Base64Encode(std::string_view bytes) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // Exact size, since a started group of three still takes four characters: 3 bytes give 4, 4
    // bytes give 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // Going through unsigned char keeps a byte of 0x80 or more from being sign-extended over
        // its neighbours. "Fil" packs to 0x46696c, whose six-bit groups 17, 38, 37, 44 give
        // "Rmls".
        const uint32_t n = static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])) << 16 |
                           static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8 |
                           static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + 2]));
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += kAlphabet[(n >> 6) & 63];
        out += kAlphabet[n & 63];
    }
    const size_t rest = bytes.size() - i;
    // One leftover byte gives two characters and "==", two give three and "=": "a" becomes "YQ==".
    if (rest > 0) {
        uint32_t n = static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])) << 16;
        if (rest == 2) n |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += rest == 2 ? kAlphabet[(n >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

namespace {

// Reads minDigits..maxDigits decimal digits at `pos`, advancing it.
std::optional<int> ReadNumber(std::string_view s, std::size_t& pos, std::size_t minDigits,
                              std::size_t maxDigits) {
    std::size_t start = pos;
    int value = 0;
    // Stopping at maxDigits keeps the value small and leaves extra digits for the caller's next
    // check to refuse: in "2024-012-01" the month reads as 01, then '2' is not the expected '-'.
    while (pos < s.size() && pos - start < maxDigits && s[pos] >= '0' && s[pos] <= '9') {
        value = value * 10 + (s[pos] - '0');
        ++pos;
    }
    if (pos - start < minDigits) return std::nullopt;
    return value;
}

bool Expect(std::string_view s, std::size_t& pos, char c) {
    if (pos >= s.size() || s[pos] != c) return false;
    ++pos;
    return true;
}

std::optional<std::chrono::sys_seconds> ParseDateTime(std::string_view s) {
    using namespace std::chrono;
    std::size_t pos = 0;
    auto y = ReadNumber(s, pos, 4, 4);
    if (!y || !Expect(s, pos, '-')) return std::nullopt;
    auto mo = ReadNumber(s, pos, 1, 2);
    if (!mo || !Expect(s, pos, '-')) return std::nullopt;
    auto d = ReadNumber(s, pos, 1, 2);
    if (!d) return std::nullopt;
    const year_month_day date{year{*y}, month{static_cast<unsigned>(*mo)}, day{static_cast<unsigned>(*d)}};
    if (!date.ok()) return std::nullopt;  // also refuses 2023-02-29 and month 13

    int h = 0, mi = 0, sec = 0;
    // A date that ends here means midnight; anything after it has to be a complete time.
    if (pos < s.size()) {
        if (s[pos] != ' ' && s[pos] != 'T') return std::nullopt;
        ++pos;
        auto hh = ReadNumber(s, pos, 1, 2);
        if (!hh || !Expect(s, pos, ':')) return std::nullopt;
        auto mm = ReadNumber(s, pos, 2, 2);
        if (!mm) return std::nullopt;
        // Starts at 0, not empty, so that "10:30" passes the range check below with zero seconds.
        std::optional<int> ss = 0;
        if (pos < s.size()) {
            if (!Expect(s, pos, ':')) return std::nullopt;
            ss = ReadNumber(s, pos, 2, 2);
            if (!ss) return std::nullopt;
        }
        // Text left after the seconds, such as "Z" or a fraction, makes the whole reading fail, as
        // do hour 24 and second 60.
        if (pos != s.size() || *hh > 23 || *mm > 59 || *ss > 59) return std::nullopt;
        h = *hh;
        mi = *mm;
        sec = *ss;
    }
    return sys_days{date} + hours{h} + minutes{mi} + seconds{sec};
}

std::string_view TrimBlanks(std::string_view s) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

}  // namespace

std::optional<std::chrono::sys_seconds> StringExtensions::TryParseDateTime(std::string_view str) {
    return ParseDateTime(TrimBlanks(str));
}

std::chrono::sys_seconds StringExtensions::ConvertToDateTime(std::string_view str,
                                                             std::chrono::sys_seconds def) {
    const std::string_view text = TrimBlanks(str);
    // Blank text counts as "no date stored" and returns before the parse, so it logs no error.
    if (text.empty()) return def;
    if (auto parsed = TryParseDateTime(text)) return *parsed;
    // Stored dates are short; a long text is cut so a corrupted record cannot flood the log.
    std::string shown(text.substr(0, 64));
    if (text.size() > 64) shown += "...";
    engine::Log::Error("ConvertToDateTime: \"" + shown + "\" is not a date (expected yyyy-MM-dd HH:mm:ss)");
    return def;
}

}  // namespace game
