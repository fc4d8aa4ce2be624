// Reading checked fields out of one JSON object of a data file. The first fault throws a DataFault that
// names the JSON pointer of the value ("/guns/1/range") and what is wrong; a reader catches it at the top,
// so no half-read record escapes.
#pragma once

#include <array>
#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"
#include "game/content/DataFile.h"
#include "game/content/NamedValues.h"

namespace game {

/// Throws DataFault{pointer, reason}.
[[noreturn]] void FailAt(std::string pointer, std::string reason);
/// "a string", "an integer", "null" ...: what a value is, for messages.
std::string DescribeJson(const nlohmann::json& value);
/// A key as one JSON pointer token ("a/b" becomes "a~1b").
std::string PointerToken(std::string_view key);
/// The text in quotes, cut to 64 characters.
std::string QuotedText(std::string_view text);
/// The value as a 32-bit integer, or a fault at `pointer`.
int JsonInt(const nlohmann::json& value, const std::string& pointer);
/// The value as a finite float, or a fault at `pointer`.
float JsonFloat(const nlohmann::json& value, const std::string& pointer);

class FieldReader {
public:
    /// Faults unless `object` is a JSON object.
    FieldReader(const nlohmann::json& object, std::string pointer);

    /// The pointer of a field of this object.
    std::string At(std::string_view key) const;

    /// The field, or null when absent; either way the field counts as known.
    const nlohmann::json* Find(std::string_view key);
    /// The field, or a "missing field" fault.
    const nlohmann::json& Need(std::string_view key);
    const nlohmann::json& Array(std::string_view key);

    int Int(std::string_view key);
    int Int(std::string_view key, int fallback);
    float Float(std::string_view key);
    float Float(std::string_view key, float fallback);
    std::string String(std::string_view key);
    /// A string that must not be empty.
    std::string Name(std::string_view key);
    /// "#RRGGBB" or "#RRGGBBAA".
    engine::Color Colour(std::string_view key);

    /// An enumeration written by name, the name's position being the value.
    template <typename E, std::size_t N>
    E Kind(std::string_view key, const std::array<std::string_view, N>& names) {
        const std::string s = String(key);
        for (std::size_t i = 0; i < N; ++i) {
            if (names[i] == s) return static_cast<E>(i);
        }
        NamedValues<std::size_t, N> table{};
        for (std::size_t i = 0; i < N; ++i)
            table[i] = {names[i], i};
        FailAt(At(key), "unknown type " + QuotedText(s) + " (expected " + ListNames(table) + ")");
    }

    /// An enumeration written by name, from a table of names and values.
    template <typename E, std::size_t N>
    E Kind(std::string_view key, const NamedValues<E, N>& table) {
        const std::string s = String(key);
        if (auto v = FindNamed(table, s)) return *v;
        FailAt(At(key), "unknown type " + QuotedText(s) + " (expected " + ListNames(table) + ")");
    }
    template <typename E, std::size_t N>
    E Kind(std::string_view key, const NamedValues<E, N>& table, E fallback) {
        return Find(key) ? Kind(key, table) : fallback;
    }

    /// Range checks on a value already read from `key`.
    void AtLeast(std::string_view key, double value, double min) const;
    void Positive(std::string_view key, double value) const;
    void Between(std::string_view key, double value, double min, double max) const;
    /// `id` must equal the entry's position in its list.
    void Position(std::string_view key, int id, std::size_t position) const;

    /// Call after every field was read: a field nobody asked for is a fault (a misspelt optional field
    /// would otherwise fall back to its default without a word).
    void Finish() const;

private:
    const nlohmann::json& object_;
    std::string pointer_;
    std::vector<std::string> known_;
};

}  // namespace game
