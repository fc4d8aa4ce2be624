// The cone of an enemy: it follows the world rotation of the enemy's line-of-sight node, except while
// the enemy looks around at a patrol point, and goes away when the enemy's line of sight does.
#pragma once

#include "engine/core/Ref.h"
#include "game/gameplay/Vision.h"

namespace game {

class EnemyLOS;

class EnemyVision : public Vision {
public:
    /// The enemy's line of sight; it writes this cone's angle and range when it starts.
    engine::Ref<EnemyLOS> target;

protected:
    void Update() override;
};

}  // namespace game
