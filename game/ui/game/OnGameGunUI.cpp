/*
 * Counts the clip shown on the gun button and turns one stored charge into a loaded weapon.
 * WillSetup copies the current gun into _gun, and its cartridge value is what each later use
 * refills from. A use arms the player first, then refreshes count, cool-down and clip, all inside
 * Use's callback.
 */
#include "game/ui/game/OnGameGunUI.h"

#include "game/gameplay/GunsConfig.h"
#include "game/gameplay/PlayerAttack.h"
#include "game/gameplay/PlayerController.h"

namespace game {

void OnGameGunUI::GunFire() {
    _cartridge -= 1;
    if (txtNumberBullet) txtNumberBullet->text = std::to_string(_cartridge);
}

void OnGameGunUI::ShowCartridge() {
    _cartridge = _gun.cartridge;
    if (txtNumberBullet) txtNumberBullet->text = std::to_string(_cartridge);
}

void OnGameGunUI::WillSetup() {
    OnGameItemUI::WillSetup();
    _gun = GunsConfig::instance()->GetCurrentGun();
    ShowCartridge();
    ShowItem(_gun);
}

void OnGameGunUI::UseItemAfterReward() {
    // The charge is added before UseItem, which does nothing when Use reports false.
    _gun.Add([](bool) {}, 1);
    UseItem();
}

void OnGameGunUI::UseItem() {
    _gun.Use([this](bool used) {
        if (!used) return;
        if (PlayerController* player = PlayerController::existing(); player && player->playerAttack)
            player->playerAttack->SetupWeapon(WEAPON_TYPE::Gun, true);
        SetupCountUI(_gun.GetCount());
        StartCountDown(static_cast<float>(_gun.coldown));
        ShowCartridge();
    });
}

}  // namespace game
