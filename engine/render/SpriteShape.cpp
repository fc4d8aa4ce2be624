/*
 * Chooses the shape for a sprite name by looking for keywords in a lower-cased copy of it. It
 * keeps no state and compares substrings, so a keyword counts anywhere in the name.
 */
#include "engine/render/SpriteShape.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace engine {

SpriteShape SpriteShapeFor(const std::string& sprite) {
    // An empty name has to be caught here: the search below would find no keyword in it and give a
    // rounded rectangle.
    if (sprite.empty()) return SpriteShape::Rect;
    struct Entry {
        std::string_view keyword;
        SpriteShape shape;
    };
    // First match wins, so the more particular words come first ("coin_circle" is a coin).
    static constexpr std::array<Entry, 16> kTable{{{"coin", SpriteShape::Coin},
                                                   {"gold", SpriteShape::Coin},
                                                   {"money", SpriteShape::Coin},
                                                   {"ring", SpriteShape::Ring},
                                                   {"outline", SpriteShape::Ring},
                                                   {"frame_circle", SpriteShape::Ring},
                                                   {"circle", SpriteShape::Circle},
                                                   {"round", SpriteShape::Circle},
                                                   {"knob", SpriteShape::Circle},
                                                   {"joystick", SpriteShape::Circle},
                                                   {"dot", SpriteShape::Circle},
                                                   {"avatar", SpriteShape::Circle},
                                                   {"badge", SpriteShape::Circle},
                                                   {"arrow", SpriteShape::Triangle},
                                                   {"triangle", SpriteShape::Triangle},
                                                   {"play", SpriteShape::Triangle}}};
    std::string lower(sprite.size(), ' ');
    // The lambda takes unsigned char because std::tolower is undefined for the negative values
    // that bytes above 0x7F can have as plain char.
    std::transform(sprite.begin(), sprite.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Table order decides, not the position in the name: "Frame_Circle" becomes "frame_circle" and
    // meets that keyword, a ring, before it could reach "circle".
    for (const Entry& e : kTable)
        if (lower.find(e.keyword) != std::string::npos) return e.shape;
    return SpriteShape::RoundedRect;
}

}  // namespace engine
