/*
 * Wires the home screen's buttons as the panel awakes and starts the fight button's pulse in
 * Start. Most popup buttons go through OpenPopup, while fight and back share one handler that
 * loads the current stage. A weapon upgrade is paid for with coins or a video, and both paths meet
 * in RaiseLevel, which raises the level, redraws the panel through SetData and passes the weapon
 * to the shop. Levels and coins live in DataManager, so SetData reads them afresh instead of
 * keeping copies here.
 */
#include "game/ui/home/HomePanel.h"

#include <optional>
#include <set>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/TransformTweens.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Ease.h"
#include "game/catalogue/GameConfigs.h"
#include "game/core/DataHelper.h"
#include "game/core/DataManager.h"
#include "game/core/Define.h"
#include "game/core/GameContext.h"
#include "game/gameplay/GunsConfig.h"
#include "game/services/audio/SoundManager.h"
#include "game/ui/framework/FadePanel.h"
#include "game/ui/framework/UIHelper.h"
#include "game/ui/game/GameSceneLoader.h"
#include "game/ui/game/RewardedVideo.h"
#include "game/ui/game/TopBarManager.h"
#include "game/ui/home/CharacterShopOnHome.h"
#include "game/util/DebugHelper.h"
#include "game/util/LocalizedText.h"

namespace game {
namespace {

// Gives a reference, so coins taken through it leave the player's record itself and not a copy.
UserData& User() {
    return DataManager::instance()->userData;
}

void PlayButtonSound() {
    if (SoundManager* sound = SoundManager::instance()) sound->PlayGameButton();
}

// A button the scene does not have is skipped, so the wiring below needs no tests of its own.
void Bind(const engine::Ref<engine::Button>& button, std::function<void()> action) {
    if (button) button->onClick.AddListener(std::move(action));
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->text = value;
}

// Picks count from 0 and the player's levels from 1: pick 0 reads as level 1.
void ShowLevel(const engine::Ref<engine::Text>& text, int pick) {
    if (text) LocalizedText::Show(*text, "WEAPON_LEVEL", {std::to_string(pick + 1)});
}

/// The price of the next level of `type`, or nothing at the last level.
std::optional<int> NextPrice(GunsConfig& guns, WEAPON_TYPE type) {
    // A null next weapon marks the last level and falls through to the empty result. A type other
    // than Gun is priced as a sword.
    if (type == WEAPON_TYPE::Gun) {
        if (const GunItem* gun = guns.GetNextGun()) return gun->price;
    } else if (const SwordItem* sword = guns.GetNextSword()) {
        return sword->price;
    }
    return std::nullopt;
}

void SetInteractable(const engine::Ref<engine::Button>& button, bool interactable) {
    if (button) button->interactable = interactable;
}

}  // namespace

void HomePanel::SingletonAwake() {
    AddEventListeners();
}

void HomePanel::AddEventListeners() {
    Bind(btnFight, [this] { OnFightButtonClicked(); });
    Bind(btnBack, [this] { OnFightButtonClicked(); });
    Bind(btnSetting, [this] { OnSettingButtonClicked(); });
    Bind(btnFreeGift, [this] { OnFreeGiftButtonClicked(); });
    Bind(btnDailyGift, [this] { OnDailyGiftButtonClicked(); });
    Bind(btnAchievement, [this] { OnAchievementButtonClicked(); });
    Bind(btnShop, [this] { OnShopButtonClicked(); });
    Bind(btnIAP, [this] { OnIAPButtonClicked(); });
    Bind(btnNext, [this] {
        // Tested at the click and not while wiring, so the shop may be assigned later.
        if (shop) shop->NextCharacter();
    });
    Bind(btnPrevious, [this] {
        if (shop) shop->PreviousCharacter();
    });
    Bind(btnWeapon, [this] { OnShowWeaponPanel(); });
    Bind(btnWeaponClose, [this] { OnCloseWeaponPanel(); });
    Bind(btnSwordMoney, [this] { OnSwordMoneyBtnClicked(); });
    Bind(btnSwordAds, [this] { OnSwordAdsBtnClicked(); });
    Bind(btnGunMoney, [this] { OnGunMoneyBtnClicked(); });
    Bind(btnGunAds, [this] { OnGunAdsBtnClicked(); });
    // The panel reads the flag here as it awakes, so it has to be set by then.
    if (btnWeapon) btnWeapon->gameObject().SetActive(showWeaponButton);
}

void HomePanel::Start() {
    if (FadePanel* fader = FadePanel::existing()) fader->ActiveScene();
    ButtonFightAnimation();
}

// Two tweens start each other on completion: one second up to full scale, three seconds back to
// `target`, and round again every four seconds. The Ref test in each callback ends the chain once
// the panel is gone.
void HomePanel::ButtonFightAnimation() {
    if (!btnFight) return;
    const engine::Ref<HomePanel> self = this;
    engine::Transform& button = btnFight->transform();
    engine::DOScale(button, engine::Vec3::One(), kPulseUp)
        .SetEase(engine::Ease::OutBounce)
        .OnComplete([self, &button] {
            if (!self) return;
            engine::DOScale(button, self->target, kPulseDown)
                .SetEase(engine::Ease::OutQuint)
                .OnComplete([self] {
                    if (self) self->ButtonFightAnimation();
                });
        });
}

void HomePanel::OnFightButtonClicked() {
    // This flag and the Try entry below are both reset before the load, so the stage does not
    // begin with values left from earlier.
    GameConfigs::instance()->isTryLevel = false;
    PlayButtonSound();
    DataHelper::SetInt(User().items, Define::CHARACTER::Try, 0);
    GameSceneLoader::LoadCurrentStage();
}

void HomePanel::OpenPopup(const char* name) {
    PlayButtonSound();
    if (UIHelper::ShowPopUp(name)) return;
    // The popups of the gifts, the settings and the shop come later: until then their buttons say so,
    // once a run, instead of failing silently or leaving the screen.
    struct UnbuiltPopupsTold {
        std::set<std::string> names;
    };
    // insert reports true just for a name not yet in the set, so a second press of the same button
    // logs nothing.
    if (GameContext<UnbuiltPopupsTold>().names.insert(name).second)
        DebugHelper::Debug(std::string("Home: the popup ") + name + " is not built yet");
}

void HomePanel::OnSettingButtonClicked() {
    OpenPopup("SettingPopup");
}

void HomePanel::OnFreeGiftButtonClicked() {
    OpenPopup("FreeGiftPopup");
}

void HomePanel::OnDailyGiftButtonClicked() {
    OpenPopup("DailyGiftPopup");
}

void HomePanel::OnAchievementButtonClicked() {
    OpenPopup("DailyGiftPopup");
}

void HomePanel::OnShopButtonClicked() {
    OpenPopup("ShopPopup");
}

void HomePanel::OnIAPButtonClicked() {
    PlayButtonSound();
}

void HomePanel::OnShowWeaponPanel() {
    if (weaponPanelObject) weaponPanelObject->SetActive(true);
    // Levels and coins may have changed since the panel was last open, so it is redrawn on each
    // opening. The shop then starts from the sword, whichever weapon was raised last.
    SetData();
    if (shop) shop->ChooseWeapon(WEAPON_TYPE::Sword);
}

void HomePanel::OnCloseWeaponPanel() {
    if (weaponPanelObject) weaponPanelObject->SetActive(false);
}

void HomePanel::SetData() {
    GunsConfig& guns = *GunsConfig::instance();
    const OnGameData& progress = DataManager::Progress();

    if (swordImage) swordImage->sprite = guns.GetCurrentSword().GetPreview();
    ShowLevel(swordLevelTxt, progress.swordPick);
    // True while a higher sword remains: with 5 swords, pick 3 gives 3 < 4 and pick 4 does not.
    // The size is cast before the subtraction, so an empty list gives -1 instead of wrapping round
    // to a huge number.
    const bool swordLeft = progress.swordPick < static_cast<int>(guns.swords.size()) - 1;
    SetInteractable(btnSwordAds, swordLeft);
    SetInteractable(btnSwordMoney, swordLeft);
    // At the last level there is no price, and the text keeps what it showed before; the buttons
    // disabled above mark the end.
    if (const auto price = NextPrice(guns, WEAPON_TYPE::Sword))
        SetText(swordPriceTxt, std::to_string(*price));

    if (gunImage) gunImage->sprite = guns.GetCurrentGun().GetPreview();
    ShowLevel(gunLevelTxt, progress.gunPick);
    if (const auto price = NextPrice(guns, WEAPON_TYPE::Gun)) SetText(gunPriceTxt, std::to_string(*price));
    const bool gunLeft = progress.gunPick < static_cast<int>(guns.guns.size()) - 1;
    SetInteractable(btnGunAds, gunLeft);
    SetInteractable(btnGunMoney, gunLeft);
}

void HomePanel::RaiseLevel(WEAPON_TYPE type) {
    // The raise comes first because SetData reads the picks: the other way round, the panel would
    // show the old level and price.
    GunsConfig::RaisePaidLevel(type);
    SetData();
    if (shop) shop->ChooseWeapon(type);
}

void HomePanel::BuyWithMoney(WEAPON_TYPE type) {
    const std::optional<int> price = NextPrice(*GunsConfig::instance(), type);
    UserData& user = User();
    // The empty price has to be tested before it is read. Having no next level and having too few
    // coins end alike, with the message and nothing spent; coins equal to the price are enough.
    if (!price || user.Currency < *price) {
        UIHelper::ShowMessage(kNotEnoughMoney, true);
        return;
    }
    // Uses the price read before the raise; asked again after RaiseLevel, NextPrice would answer
    // for the level after the one bought.
    user.Currency -= *price;
    TopBarManager::instance()->UpdateCurrencyText(true);
    RaiseLevel(type);
}

// No coins are touched on this path, and the level rises just in the reward callback. The callback
// keeps its own copy of `type` and a Ref to the panel, which may be gone by the time the video
// ends.
void HomePanel::BuyWithVideo(WEAPON_TYPE type) {
    const engine::Ref<HomePanel> self = this;
    RewardedVideo::Show(type == WEAPON_TYPE::Gun ? "upgrade_weapon_gun" : "upgrade_weapon_sword",
                        [self, type] {
                            if (self) self->RaiseLevel(type);
                        });
}

}  // namespace game
