#include "game/visuals/FallOnDeath.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace game {

void FallOnDeath::LateUpdate() {
    const PlayerController* p = player.Get();
    engine::Transform* body = figure.Get();
    if (!p || !body) return;
    const bool dead = !p->isLive && p->health <= 0;
    // Game time may stand still once the run is lost; the fall still plays out.
    const float was = fallen_;
    fallen_ = dead ? std::min(1.0f, fallen_ + engine::Time::unscaledDeltaTime() / kFallSeconds) : 0;
    if (fallen_ == was) return;
    // Falling gathers speed, as a body does.
    const float eased = fallen_ * fallen_;
    body->SetLocalRotation(engine::Quat::Euler({kLyingAngle * eased, 0, 0}));
}

}  // namespace game
