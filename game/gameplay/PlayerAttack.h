// The player's automatic attack: a trigger sphere around the avatar (its radius the weapon's range)
// collects the enemies in range, and whenever the cool-down has run out the nearest of them is struck
// with the weapon in hand. A gun gives way to the sword when its shots are used up.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/components/SphereCollider.h"
#include "game/gameplay/IWeapon.h"

namespace game {

class Enemy;

class PlayerAttack : public engine::Component {
public:
    static constexpr float ATTACK_TIME = 0.5f;   ///< cool-down after striking an ordinary enemy
    static constexpr float kBossAttackTime = 2;  ///< cool-down after striking a boss
    float attackTime = 0;                        ///< seconds until the next attack
    std::vector<engine::Ref<Enemy>> enemies;     ///< in range, in order of entry
    engine::Ref<IWeapon> weapon;
    int attackCount = 0;                        ///< shots left; at 0 the sword comes back
    engine::Ref<engine::SphereCollider> range;  ///< the trigger sphere, on this object

    /// Takes up the weapon of `type` (through the player controller): the sphere gets its range, and the
    /// first attack waits one full cool-down.
    void SetupWeapon(WEAPON_TYPE type, bool isSetup);
    void RemoveEnemyWhenDead(Enemy* e);
    /// The enemy the next attack would strike: the nearest live one in range (ties keep the earlier), after
    /// dropping those gone; nullptr when none.
    Enemy* FindNearest();

protected:
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace game
