// Small text helpers shared across the game.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace game {

class StringExtensions {
public:
    /// Standard Base64 (RFC 4648 alphabet, '=' padding, no line breaks) of the bytes of `bytes`.
    static std::string Base64Encode(std::string_view bytes);

    /// Reads "yyyy-MM-dd HH:mm:ss" (seconds optional, 'T' also accepted between date and time) or
    /// "yyyy-MM-dd" (midnight) as a wall-clock reading, no time zone applied. Empty text gives `def`; text
    /// that does not read as a valid date and time is logged as an error and gives `def`.
    static std::chrono::sys_seconds ConvertToDateTime(std::string_view str, std::chrono::sys_seconds def);
    /// The same reading of `str` (surrounding blanks ignored), or nullopt for empty or unreadable text;
    /// logs nothing, for callers that say themselves what a bad date means.
    static std::optional<std::chrono::sys_seconds> TryParseDateTime(std::string_view str);
};

}  // namespace game
