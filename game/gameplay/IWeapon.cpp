/*
 * Turns a weapon type into its animation name and gives weapons a default attack that does
 * nothing.
 */
#include "game/gameplay/IWeapon.h"

namespace game {

const char* WeaponName(WEAPON_TYPE type) {
    return type == WEAPON_TYPE::Gun ? "Gun" : "Sword";
}

void IWeapon::Fire(Enemy&, std::function<void()>) {}

}  // namespace game
