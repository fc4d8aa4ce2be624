// The sword: a short swing, then the hit (1 point) and the slash effect at the enemy.
#pragma once

#include <string>

#include "engine/routine/Routine.h"
#include "game/gameplay/IWeapon.h"

namespace game {

class WeaponSwordController : public IWeapon {
public:
    std::string knifeEffect;  ///< template of the slash effect

    /// Faces and swings at once; 0.1 s later the effect appears and the enemy is hit.
    void Fire(Enemy& target, std::function<void()> callback) override;

private:
    engine::Routine Strike(engine::Ref<Enemy> target, std::function<void()> callback);
};

}  // namespace game
