// The pistol: at the end of the frame a bullet leaves the muzzle towards the enemy at 40 m/s; it hurts
// only if it reaches an enemy.
#pragma once

#include <string>

#include "engine/routine/Routine.h"
#include "game/gameplay/IWeapon.h"

namespace game {

class WeaponPistolController : public IWeapon {
public:
    std::string bulletTemplate;
    engine::Ref<engine::Transform> bulletStartTransform;  ///< the muzzle

    void Fire(Enemy& target, std::function<void()> callback) override;

private:
    engine::Routine Shot(engine::Ref<Enemy> target, std::function<void()> callback);
};

}  // namespace game
