// The player's special-skill switches.
#pragma once

#include "engine/core/Component.h"
#include "game/content/ItemTypes.h"

namespace game {

class PlayerSkillController : public engine::Component {
public:
    bool isSpecialTransform = false;
    bool isSpecialSpeed = false;
    bool isSpecialInvisible = false;

    /// SPEED also sets the player's speed factor (1.1 on, 1 off); MAGNET does nothing.
    void ActivateSpecialSkill(SPECIAL_TYPE special, bool activate);
};

}  // namespace game
