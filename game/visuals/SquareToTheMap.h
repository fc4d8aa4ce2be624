// Keeps its object square to the map whichever way its parent turns: a disguise shaped like the stage's
// props stands in line with them, as a prop would, not at the angle the hero last ran.
#pragma once

#include "engine/core/Component.h"

namespace game {

class SquareToTheMap : public engine::Component {
protected:
    void LateUpdate() override;
};

}  // namespace game
