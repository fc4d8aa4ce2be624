// The boxed scalar kept in the records' open key-value stores.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace game {

/// A stored 32-bit integer, boolean or string. A string literal makes a string, never a bool.
using Value = std::variant<int32_t, bool, std::string>;

/// Key-value store of a record (owned characters, item counts, daily-gift days). Accepts string_view keys.
using Dictionary = std::map<std::string, Value, std::less<>>;

/// The text form of a value: integers in decimal, booleans "True"/"False", strings as they are.
inline std::string ValueText(const Value& value) {
    if (const auto* i = std::get_if<int32_t>(&value)) return std::to_string(*i);
    if (const auto* b = std::get_if<bool>(&value)) return *b ? "True" : "False";
    return std::get<std::string>(value);
}

}  // namespace game
