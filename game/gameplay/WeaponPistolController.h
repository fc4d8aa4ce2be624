// The pistol: at the end of the frame a bullet leaves the muzzle towards the enemy at 40 m/s; it hurts
// only if it reaches an enemy. The shot flashes at the muzzle and leaves a tracer to where it aims.
#pragma once

#include <string>

#include "engine/routine/Routine.h"
#include "game/gameplay/IWeapon.h"

namespace game {

class WeaponPistolController : public IWeapon {
public:
    std::string bulletTemplate;
    engine::Ref<engine::Transform> bulletStartTransform;  ///< the muzzle
    std::string muzzleFlashTemplate;  ///< spawned at the muzzle facing the shot; empty for none
    std::string tracerTemplate;       ///< spawned at the muzzle, stretched along z to the aim; empty for none

    void Fire(Enemy& target, std::function<void()> callback) override;

private:
    void ShowShot(engine::Vec3 muzzle, engine::Vec3 aim) const;
    engine::Routine Shot(engine::Ref<Enemy> target, std::function<void()> callback);
};

}  // namespace game
