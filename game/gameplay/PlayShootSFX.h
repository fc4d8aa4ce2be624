// Plays the shot sound when its effect (a bullet, a muzzle flash) appears.
#pragma once

#include "engine/core/Component.h"

namespace game {

class PlayShootSFX : public engine::Component {
protected:
    void Start() override;
};

}  // namespace game
