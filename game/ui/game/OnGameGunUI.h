// The gun button: a charge arms the pistol with a full clip; the bullet count beside it runs down with
// every shot.
#pragma once

#include "game/gameplay/GunItem.h"
#include "game/ui/game/OnGameItemUI.h"

namespace game {

class OnGameGunUI : public OnGameItemUI {
public:
    engine::Ref<engine::Text> txtNumberBullet;
    GunItem _gun;        ///< the gun this button hands out, taken at every setup
    int _cartridge = 0;  ///< bullets left in the current charge

    /// One pistol shot: one bullet fewer shown (the pistol stops by its own count).
    void GunFire();

    void WillSetup() override;
    void UseItemAfterReward() override;
    void UseItem() override;
    std::string GetWhereStringForLog() const override { return "game_gun"; }

private:
    void ShowCartridge();
};

}  // namespace game
