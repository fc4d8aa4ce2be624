/*
 * Reads a remote value's text as a number or boolean on each call, without caching the result.
 * Surrounding white space is ignored and blank text gives zero or false, while other text that
 * does not fit the type throws std::invalid_argument quoting its start.
 */
#include "game/services/remoteconfig/ConfigValue.h"

#include <array>
#include <charconv>
#include <stdexcept>

namespace game {
namespace {

std::string_view Trim(std::string_view text) {
    constexpr std::string_view kSpace = " \t\n\r\f\v";
    const size_t first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

bool IEquals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // Folds ASCII letters only, so the result does not depend on the locale.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

// Values can be long; error texts quote only their start.
std::string Quote(std::string_view text) {
    constexpr size_t kMax = 40;
    return "\"" + std::string(text.substr(0, kMax)) + (text.size() > kMax ? "...\"" : "\"");
}

template <class T>
T ParseNumber(std::string_view raw, const char* what) {
    std::string_view text = Trim(raw);
    if (text.empty()) return T{};
    // std::from_chars accepts a minus sign but no plus, so "+5" needs its sign removed to give 5.
    if (text.front() == '+') text.remove_prefix(1);
    T parsed{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // The whole text must be used up: "12abc" fails, and so does "1.5" read as a whole number,
    // where parsing stops at the dot. Out-of-range values set `ec`.
    if (ec != std::errc() || end != text.data() + text.size())
        throw std::invalid_argument(Quote(raw) + " is not " + what);
    return parsed;
}

}  // namespace

double ConfigValue::DoubleValue() const {
    return ParseNumber<double>(text_, "a number");
}

int64_t ConfigValue::LongValue() const {
    return ParseNumber<int64_t>(text_, "a whole number");
}

bool ConfigValue::BooleanValue() const {
    static constexpr std::array<std::string_view, 6> kTrue{"1", "true", "t", "yes", "y", "on"};
    static constexpr std::array<std::string_view, 6> kFalse{"0", "false", "f", "no", "n", "off"};
    const std::string_view text = Trim(text_);
    if (text.empty()) return false;
    for (std::string_view t : kTrue)
        if (IEquals(text, t)) return true;
    for (std::string_view f : kFalse)
        if (IEquals(text, f)) return false;
    throw std::invalid_argument(Quote(text_) + " is not a boolean");
}

}  // namespace game
