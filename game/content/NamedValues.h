// Enumerations written by name in the data files: a table of (name, value) pairs per enumeration, so that
// values need not be 0, 1, 2 ... (the patrol types are 0, 2 and 5).
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace game {

template <typename E, std::size_t N>
using NamedValues = std::array<std::pair<std::string_view, E>, N>;

/// The value whose name is exactly `text`, or nothing.
template <typename E, std::size_t N>
constexpr std::optional<E> FindNamed(const NamedValues<E, N>& table, std::string_view text) {
    for (const auto& [name, value] : table) {
        if (name == text) return value;
    }
    return std::nullopt;
}

/// The name of `value`, or nothing.
template <typename E, std::size_t N>
constexpr std::string_view NameOf(const NamedValues<E, N>& table, E value) {
    for (const auto& [name, named] : table) {
        if (named == value) return name;
    }
    return {};
}

/// "a, b or c": the names for an error message.
template <typename E, std::size_t N>
std::string ListNames(const NamedValues<E, N>& table) {
    std::string out;
    for (std::size_t i = 0; i < N; ++i) {
        if (i > 0) out += i + 1 == N ? " or " : ", ";
        out += table[i].first;
    }
    return out;
}

}  // namespace game
