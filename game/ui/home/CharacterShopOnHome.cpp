/*
 * Drives the home screen's character turntable. Awake settles which characters count as owned and
 * picks the first one to show; from then on paging, purchases and counted videos lead to
 * SetCharacterView, which redraws the view from the catalogue entry. Ownership is read from the
 * entry's `type`, so a coin purchase changes the entry first and redraws afterwards. Showing an
 * owned character also stores it as the selected one, so a redraw can write to the user's data.
 */
#include "game/ui/home/CharacterShopOnHome.h"

#include "game/catalogue/GlobalConfig.h"
#include "game/core/DataHelper.h"
#include "game/core/DataManager.h"
#include "game/core/Define.h"
#include "game/gameplay/GunsConfig.h"
#include "game/services/analytics/AnalyticHelper.h"
#include "game/services/audio/SoundManager.h"
#include "game/ui/game/RewardedVideo.h"
#include "game/ui/game/TopBarManager.h"

namespace game {
namespace {

UserData& User() {
    return DataManager::instance()->userData;
}

std::vector<CharacterItem>& Characters() {
    return GlobalConfig::instance()->characters;
}

void PlayButtonSound() {
    if (SoundManager* sound = SoundManager::instance()) sound->PlayGameButton();
}

template <class C>
void Show(const engine::Ref<C>& part, bool shown) {
    if (part) part->gameObject().SetActive(shown);
}

}  // namespace

void CharacterShopOnHome::Awake() {
    auto& characters = Characters();
    // Entry 0 is passed over here and in the search below. Any other entry opens once its counter
    // has reached its price: with a price of 3, a counter of 3 opens it and 2 does not.
    for (size_t i = 1; i < characters.size(); ++i)
        if (characters[i].Counter() >= characters[i].price) characters[i].type = SHOP_STATUS::OPEN;
    current = DataHelper::GetInt(User().items, Define::CHARACTER::Selected, 0);
    // The first character not yet owned replaces the stored selection as the opening view: with
    // entries OPEN, OPEN, BUY, `current` becomes 2. When all are owned, the stored selection
    // stands.
    for (size_t i = 1; i < characters.size(); ++i)
        if (characters[i].type != SHOP_STATUS::OPEN) {
            current = static_cast<int>(i);
            break;
        }
    // A stored index outside the catalogue falls back to 0. With an empty catalogue 0 is out of
    // range too, and SetCharacterView returns at its own check.
    if (current < 0 || current >= static_cast<int>(characters.size())) current = 0;
    SetCharacterView(current);
    if (animator) {
        animator->SetBool("useGun", false);
        animator->SetBool("RunSword", false);  // "Run" + the first weapon type
    }
}

CharacterItem* CharacterShopOnHome::Shown() {
    auto& characters = Characters();
    return current >= 0 && current < static_cast<int>(characters.size()) ? &characters[current] : nullptr;
}

void CharacterShopOnHome::NextCharacter() {
    PlayButtonSound();
    const int count = static_cast<int>(Characters().size());
    if (count == 0) return;
    current = (current + 1) % count;
    SetCharacterView(current);
}

void CharacterShopOnHome::PreviousCharacter() {
    PlayButtonSound();
    const int count = static_cast<int>(Characters().size());
    if (count == 0) return;
    // Adding `count` keeps the left side of % from going negative, which C++ would carry into the
    // result: with 5 characters, stepping back from 0 gives 4 rather than -1.
    current = (current - 1 + count) % count;
    SetCharacterView(current);
}

void CharacterShopOnHome::SetCharacterView(int id) {
    auto& characters = Characters();
    if (id < 0 || id >= static_cast<int>(characters.size())) return;
    CharacterItem& shown = characters[id];
    // The gauge takes a fraction of kFullRange: a reach of 1.25 against 2.5 fills half of it.
    if (attackRange) attackRange->SetFillAmount(shown.rangeAttack / kFullRange);
    // Hidden first, so that only the OPEN case below brings it back, moved onto the page mark of
    // the character now selected.
    if (tick) tick->SetActive(false);
    if (character && character->material) character->material->color = shown.material;
    for (size_t i = 0; i < characterPages.size(); ++i)
        if (characterPages[i])
            characterPages[i]->sprite = static_cast<int>(i) == id ? sprSelect : sprUnSelect;
    if (playerModel) playerModel->SetupModels(id);
    // The figure holds what it will hold in the level: the sword of the stored level, not the one
    // numbered like the character.
    ChooseWeapon(WEAPON_TYPE::Sword);

    const SHOP_STATUS type = shown.type;
    Show(btnTry, type != SHOP_STATUS::OPEN);
    Show(btnLock, type == SHOP_STATUS::LOCK);
    Show(btnBuy, type == SHOP_STATUS::BUY);
    Show(btnVideo, type == SHOP_STATUS::VIDEO);
    switch (type) {
        case SHOP_STATUS::OPEN:
            DataHelper::SetInt(User().items, Define::CHARACTER::Selected, id);
            if (tick && id < static_cast<int>(characterPages.size()) && characterPages[id]) {
                tick->transform().SetParent(&characterPages[id]->transform(), false);
                tick->transform().SetLocalPosition(engine::Vec3::Zero());
                tick->SetActive(true);
            }
            break;
        case SHOP_STATUS::VIDEO:
            if (btnVideo) btnVideo->Setup(shown);
            break;
        case SHOP_STATUS::BUY:
            if (btnBuy) btnBuy->Setup(shown);
            break;
        case SHOP_STATUS::LOCK:
            break;
    }
    if (type != SHOP_STATUS::OPEN && btnTry) btnTry->Setup(shown);
}

void CharacterShopOnHome::OnBuyButtonClicked() {
    PlayButtonSound();
    CharacterItem* shown = Shown();
    if (!shown) return;
    const OnGameData& progress = DataManager::Progress();
    eventParams.Clear();
    eventParams.Set("stage", progress.CurrentStage);
    eventParams.Set("level", progress.CurrentLevelOnStage);
    eventParams.Set("hero_id", current);
    // Asked before the purchase, so "status" records whether the item could be bought at the
    // moment of the tap; the event is logged for both outcomes.
    if (shown->CanBuy()) {
        eventParams.Set("status", true);
        if (btnBuy)
            btnBuy->Buy([this, shown](int) {
                // The entry has to be OPEN before the redraw, or SetCharacterView would show the
                // buy button again and leave the character unselected.
                shown->type = SHOP_STATUS::OPEN;
                SetCharacterView(current);
                TopBarManager::instance()->UpdateCurrencyText(true);
            });
    } else {
        eventParams.Set("status", false);
    }
    AnalyticHelper::LogEvent("click_btn_buy_heroes", eventParams);
}

void CharacterShopOnHome::OnVideoButtonClicked() {
    PlayButtonSound();
    CharacterItem* shown = Shown();
    if (!shown || !shown->CanBuy()) return;
    // The video outlasts the tap, so the callbacks hold a Ref and test it before use, in case the
    // shop has gone in the meantime.
    const engine::Ref<CharacterShopOnHome> self = this;
    // The character turns OPEN only once its last video is counted; until then the redraw shows the
    // videos still to watch.
    RewardedVideo::Show("home_buy_character", [self] {
        if (!self || !self->btnVideo) return;
        self->btnVideo->Buy([self](int) {
            if (self) self->SetCharacterView(self->current);
        });
    });
}

void CharacterShopOnHome::ChooseWeapon(WEAPON_TYPE type) {
    if (!playerModel) return;
    GunsConfig& guns = *GunsConfig::instance();
    // Every type other than Gun takes the sword branch.
    if (type == WEAPON_TYPE::Gun)
        playerModel->ActiveGun(guns.GetCurrentGunID());
    else
        playerModel->ActiveSword(guns.GetCurrentSwordID());
}

}  // namespace game
