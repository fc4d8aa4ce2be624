// A cone that sweeps on its own, with no enemy behind it (a camera, a lamp): it rests, then turns its
// carrier half the sweep to one side, across to the other and back, and rests again. With the defaults:
// 22.5 degrees in 1 s, 45 across in 2 s, back in 1 s, then 5 s of rest (the first rest lasts 1 s).
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/gameplay/Vision.h"

namespace game {

class FakeEnemyVision : public Vision {
public:
    /// The node that is turned: the cone's carrier.
    engine::Ref<engine::Transform> target;
    bool waiting = false;
    bool rotating = false;
    float wait_timer = 0;
    float wait_time = 5;         ///< seconds of rest between sweeps
    float start_time = 4;        ///< where the rest's clock starts when the cone is enabled
    float idleRotateAngle = 45;  ///< degrees of one whole sweep
    float idleRotateSpeed = 4;   ///< seconds of one sweep cycle

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Sweep();
};

}  // namespace game
