// The stage theme's tint of whatever lighting setup its level picks: on the level's root, read by the
// setup's LightingMood when it is placed under it.
#pragma once

#include "engine/base/Math.h"
#include "engine/core/Component.h"

namespace game {

class StageMood : public engine::Component {
public:
    /// Multiply the setup's sun colour and its ambient light.
    engine::Color sunTint = engine::Color::White();
    engine::Color ambientTint = engine::Color::White();
};

}  // namespace game
