#include "game/util/Extensions.h"

#include <cstdint>

namespace game {
namespace {

// Our builds run in the invariant culture, so the separators are fixed: "," groups thousands and "." marks
// the decimal, whatever the device's locale says.
constexpr char kGroupSeparator = ',';
constexpr char kDecimalSeparator = '.';

std::string Grouped(std::int64_t value) {
    // Widened so that the most negative int still has a magnitude.
    std::uint64_t magnitude =
        value < 0 ? static_cast<std::uint64_t>(-value) : static_cast<std::uint64_t>(value);
    std::string digits = std::to_string(magnitude);
    std::string out;
    out.reserve(digits.size() + digits.size() / 3 + 1);
    if (value < 0) out.push_back('-');
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(kGroupSeparator);
        out.push_back(digits[i]);
    }
    return out;
}

}  // namespace

std::string Extensions::ToFormattedString(int val) {
    if (val < 10000) return Grouped(val);
    // Tenths of a thousand, rounded half up in integers: 12345 -> 123, 10050 -> 101. Integer arithmetic
    // keeps values such as 10050 from landing on the wrong side of the half through binary fractions.
    const std::int64_t tenths = (static_cast<std::int64_t>(val) + 50) / 100;
    std::string out = std::to_string(tenths / 10);
    if (tenths % 10 != 0) {
        out.push_back(kDecimalSeparator);
        out.push_back(static_cast<char>('0' + tenths % 10));
    }
    out.push_back('K');
    return out;
}

std::string Extensions::ToLower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

}  // namespace game
