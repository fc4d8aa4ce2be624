// A lighting setup's colours: its sun's, the light that reaches the shadow side of everything (ambient)
// and the colour beyond the level's edge. Applied while its object is enabled, so the level's chosen
// setup sets the scene's mood when it is placed, tinted by the stage's StageMood above it if any.
#pragma once

#include "engine/base/Math.h"
#include "engine/core/Component.h"

namespace game {

class LightingMood : public engine::Component {
public:
    engine::Color sun = engine::Color::White();
    engine::Color ambient{0.42f, 0.44f, 0.5f, 1};
    engine::Color backdrop{0.17f, 0.19f, 0.25f, 1};

protected:
    void OnEnable() override;
    /// Again before the first frame, once the camera of the scene surely exists.
    void Start() override { OnEnable(); }
};

}  // namespace game
