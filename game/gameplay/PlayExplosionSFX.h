// Plays the explosion sound when its effect (a bullet's hit) appears.
#pragma once

#include "engine/core/Component.h"

namespace game {

class PlayExplosionSFX : public engine::Component {
protected:
    void Start() override;
};

}  // namespace game
