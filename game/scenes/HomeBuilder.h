// Builds the home scene ("Home"): the turntable with the selected or next character's figure (the same
// figure the level draws) under its own camera and light, and on the canvas, inside the safe area, the
// top bar, the popup buttons down both sides, the shop's arrows, page marks, reach gauge and actions,
// the fight button at the thumb, and the weapon panel (closed). Laid out for the 1080 x 1920 canvas.
#pragma once

#include "game/scenes/GameContent.h"

namespace game {

class HomeBuilder {
public:
    /// Where the camera looks from, metres from the turntable's centre, and at what height it looks.
    static constexpr engine::Vec3 kCameraPosition{0, 3.2f, 9.5f};
    static constexpr float kLookHeight = 0.6f;
    static constexpr float kCameraFieldOfView = 40;

    static void Build(const GameContent& content);
};

}  // namespace game
