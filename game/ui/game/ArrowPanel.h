// The arrow towards the enemy closest to the player. It circles the player at a fixed distance on the
// screen, on the side of the enemy, so that it reads as "that way" from the hero and never lies over the
// enemy it points at (an enemy closer than the circle is in plain sight: the arrow goes). It comes five
// seconds after play starts or an enemy dies, and only while the run plays and an enemy is left: it
// helps the player find the last enemies of a level.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "game/core/FastSingleton.h"

namespace game {

class ArrowPanel : public FastSingleton<ArrowPanel> {
public:
    /// Seconds after a reset before the arrow points.
    static constexpr float kWaitSeconds = 5;
    /// Canvas units from the player's middle to the arrow's: clear of the player's figure.
    static constexpr float kOrbitRadius = 190;
    /// An enemy nearer the player than this on the screen, canvas units, gets no arrow: it would cover it.
    static constexpr float kNoArrowWithin = kOrbitRadius + 90;

    engine::Ref<engine::GameObject> directionArrow;  ///< shown only while it points
    /// Marker placed on the canvas where the closest enemy appears (anchored at the canvas's corner).
    engine::Ref<engine::RectTransform> testArror;
    float timeArrow = -1000;  ///< seconds since the last reset

    /// Hides the arrow and restarts its clock at `arrowTimer` (-10000 keeps it away until play starts).
    void DeactiveDirectionArrow(int arrowTimer);
    /// Points the arrow at the closest enemy, or hides it when there is none or the run does not play.
    void DrawDirectionArrow();

protected:
    void Update() override;
};

}  // namespace game
