// How a character (or boss) is obtained; a character's status becomes OPEN in memory once it is owned.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

enum class SHOP_STATUS : std::int32_t { OPEN = 0, VIDEO = 1, BUY = 2, LOCK = 3 };

/// "OPEN", "VIDEO", "BUY" or "LOCK".
constexpr std::string_view ToString(SHOP_STATUS status) {
    switch (status) {
        case SHOP_STATUS::OPEN:
            return "OPEN";
        case SHOP_STATUS::VIDEO:
            return "VIDEO";
        case SHOP_STATUS::BUY:
            return "BUY";
        case SHOP_STATUS::LOCK:
            return "LOCK";
    }
    return "?";
}

/// The status named exactly by `text` (upper case), or nothing.
constexpr std::optional<SHOP_STATUS> ParseShopStatus(std::string_view text) {
    for (SHOP_STATUS s : {SHOP_STATUS::OPEN, SHOP_STATUS::VIDEO, SHOP_STATUS::BUY, SHOP_STATUS::LOCK}) {
        if (ToString(s) == text) return s;
    }
    return std::nullopt;
}

}  // namespace game
