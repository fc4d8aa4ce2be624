// The controller of the home screen: the fight button (back into the current level, pulsing all the
// while), the buttons of the home popups, the two arrows of the character shop and the weapon panel,
// where the sword and gun levels are raised with coins or a rewarded video.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/FastSingleton.h"
#include "game/gameplay/IWeapon.h"

namespace game {

class CharacterShopOnHome;

class HomePanel : public FastSingleton<HomePanel> {
public:
    /// Seconds of the fight button's swell to full size, then of its ease back to `target`.
    static constexpr float kPulseUp = 1, kPulseDown = 3;
    /// The key of the message shown when a coin upgrade lacks the coins.
    static constexpr const char* kNotEnoughMoney = "NOT_ENOUGH_MONEY";

    engine::Ref<engine::Button> btnFight;
    engine::Ref<engine::Button> btnSetting;
    engine::Ref<engine::Button> btnFreeGift;
    engine::Ref<engine::Button> btnDailyGift;
    engine::Ref<engine::Button> btnAchievement;  ///< opens the daily gift too
    engine::Ref<engine::Button> btnShop;
    engine::Ref<engine::Button> btnIAP;   ///< plays the button sound only
    engine::Ref<engine::Button> btnBack;  ///< the same as the fight button
    engine::Ref<CharacterShopOnHome> shop;
    engine::Ref<engine::Button> btnNext;
    engine::Ref<engine::Button> btnPrevious;
    engine::Ref<engine::Button> btnWeapon;  ///< opens the weapon panel; hidden unless the scene shows it
    /// The scene's choice: the weapon button stays shown after the panel has set itself up.
    bool showWeaponButton = false;
    engine::Ref<engine::Button> btnWeaponClose;
    engine::Ref<engine::GameObject> weaponPanelObject;
    engine::Ref<engine::Button> btnSwordMoney, btnSwordAds;
    engine::Ref<engine::Image> swordImage;
    engine::Ref<engine::Text> swordLevelTxt, swordPriceTxt;
    engine::Ref<engine::Button> btnGunMoney, btnGunAds;
    engine::Ref<engine::Image> gunImage;
    engine::Ref<engine::Text> gunLevelTxt, gunPriceTxt;
    /// Resting scale of the fight button's pulse.
    engine::Vec3 target{0.92f, 0.92f, 1};

    void ButtonFightAnimation();
    void OnFightButtonClicked();
    void OnSettingButtonClicked();
    void OnFreeGiftButtonClicked();
    void OnDailyGiftButtonClicked();
    void OnAchievementButtonClicked();
    void OnShopButtonClicked();
    void OnIAPButtonClicked();
    void OnShowWeaponPanel();
    void OnCloseWeaponPanel();
    /// Shows the current sword and gun, their levels and the next level's prices.
    void SetData();
    void OnSwordMoneyBtnClicked() { BuyWithMoney(WEAPON_TYPE::Sword); }
    void OnSwordAdsBtnClicked() { BuyWithVideo(WEAPON_TYPE::Sword); }
    void OnGunMoneyBtnClicked() { BuyWithMoney(WEAPON_TYPE::Gun); }
    void OnGunAdsBtnClicked() { BuyWithVideo(WEAPON_TYPE::Gun); }

protected:
    void SingletonAwake() override;
    void Start() override;

private:
    void AddEventListeners();
    /// Opens home popup `name`; one that does not exist yet says so once in the debug log.
    static void OpenPopup(const char* name);
    void BuyWithMoney(WEAPON_TYPE type);
    void BuyWithVideo(WEAPON_TYPE type);
    /// One level up for `type`, paid for: it is kept beyond the stage's first level.
    void RaiseLevel(WEAPON_TYPE type);
};

}  // namespace game
