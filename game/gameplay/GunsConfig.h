// The weapon catalogue of a stage scene: the gun and sword levels, and which of them is in hand. The
// weapon levels themselves are the stored picks (OnGameData.gunPick, swordPick).
#pragma once

#include <functional>
#include <vector>

#include "game/content/GunsData.h"
#include "game/core/FastSingleton.h"
#include "game/gameplay/GunItem.h"
#include "game/gameplay/IWeapon.h"
#include "game/gameplay/SwordItem.h"

namespace game {

class GunsConfig : public FastSingleton<GunsConfig> {
public:
    std::vector<GunItem> guns;      ///< index = gun level
    std::vector<SwordItem> swords;  ///< index = sword level

    /// Fills both lists from the weapons data file.
    void Configure(const GunsData& data);

    /// The gun of the stored pick (clamped to the list).
    GunItem& GetCurrentGun();
    /// The stored gun pick clamped to 0 .. number of guns - 1.
    int GetCurrentGunID() const;
    /// The gun one level up, or nullptr at the last level.
    GunItem* GetNextGun();
    /// The sword of the stored pick (clamped to the list).
    SwordItem& GetCurrentSword();
    /// The sword one level up, or nullptr at the last level.
    SwordItem* GetNextSword();
    /// The stored sword pick clamped to 0 .. number of swords - 1.
    int GetCurrentSwordID() const;
    /// The gun the pick-item popup offers: one level up, clamped to the last; `callbackIsMax` hears
    /// whether the offer is past the last level.
    GunItem& GetGunForPickup(const std::function<void(bool)>& callbackIsMax);
    /// Stores `id` as the gun pick.
    void SetCurrenGunID(int id);

    /// The level of `type` last paid for with coins or a video (0 before any purchase).
    static int PaidLevel(WEAPON_TYPE type);
    /// Raises the pick of `type` by one level and keeps it as paid for, so that a stage's first level
    /// starts from it.
    static void RaisePaidLevel(WEAPON_TYPE type);
    /// A stage's first level: the picks go back to the levels paid for, dropping those handed out free.
    static void ResetToPaidLevels();

private:
    // What an empty list hands out (a hand-built catalogue in a test).
    GunItem noGun_;
    SwordItem noSword_;
};

}  // namespace game
