// A weapon model in the avatar's hand: its numbers are set when the player takes it up, and the attack
// component fires it at the nearest enemy in range.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace game {

class Enemy;

enum class WEAPON_TYPE : int32_t { Sword = 0, Gun = 1 };

/// "Sword" or "Gun": the animation parameters are named after it ("RunSword", "AttackGun").
const char* WeaponName(WEAPON_TYPE type);

class IWeapon : public engine::Component {
public:
    engine::Ref<engine::Transform> character;  ///< the avatar
    float weaponRange = 1;                     ///< metres: the attack sphere's radius while in hand
    WEAPON_TYPE weaponType = WEAPON_TYPE::Sword;
    float coldown = 1;  ///< seconds before the first attack after taking it up
    int cartridge = 1;  ///< attacks it has; the sword's -10 never runs out

    /// Strikes `target`; `callback` runs once the weapon has struck (or shot).
    virtual void Fire(Enemy& target, std::function<void()> callback);
};

}  // namespace game
