// Kinds of the configured items: how an item is triggered, what a support item gives, what a skill does.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

enum class IUSING : std::int32_t { Auto = 0, Release = 1, Click = 2 };
enum class SUPPORT_TYPE : std::int32_t { CURRENCY = 0, HEALTH = 1, SHIELD = 2, ARMOR = 3 };
enum class SPECIAL_TYPE : std::int32_t { SPEED = 0, TRANSFORM = 1, INVISIBLE = 2, MAGNET = 3 };

/// Names as written in the data files, indexed by the enumeration's number.
inline constexpr std::array<std::string_view, 3> kIUsingNames = {"Auto", "Release", "Click"};
inline constexpr std::array<std::string_view, 4> kSupportTypeNames = {"CURRENCY", "HEALTH", "SHIELD",
                                                                      "ARMOR"};
inline constexpr std::array<std::string_view, 4> kSpecialTypeNames = {"SPEED", "TRANSFORM", "INVISIBLE",
                                                                      "MAGNET"};

/// The value whose name is exactly `text`, or nothing (E is one of the three enumerations above).
template <typename E, std::size_t N>
constexpr std::optional<E> ParseItemKind(std::string_view text,
                                         const std::array<std::string_view, N>& names) {
    for (std::size_t i = 0; i < N; ++i) {
        if (names[i] == text) return static_cast<E>(i);
    }
    return std::nullopt;
}

}  // namespace game
