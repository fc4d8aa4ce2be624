// The arrow towards the enemy closest to the player. For now only its reset, which the game panel calls;
// the in-game interface adds the pointing.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/core/FastSingleton.h"

namespace game {

class ArrowPanel : public FastSingleton<ArrowPanel> {
public:
    engine::Ref<engine::GameObject> directionArrow;  ///< shown only while it points
    float timeArrow = -1000;                         ///< seconds since the last reset

    /// Hides the arrow and restarts its clock at `arrowTimer` (-10000 keeps it away until play starts).
    void DeactiveDirectionArrow(int arrowTimer);
};

}  // namespace game
