// Turns its object about the vertical axis at a steady rate in game time (a coin waiting to be picked up).
#pragma once

#include "engine/core/Component.h"

namespace game {

class Spin : public engine::Component {
public:
    float degreesPerSecond = 180;

protected:
    void Update() override;

private:
    float angle_ = 0;
};

}  // namespace game
