/*
 * Fills the cards when the popup starts and hands play to the session when the player continues.
 * ShowItemForPicking chooses the offers from the player's health and the gun progress. Once a card
 * is picked, OnCheckingItemActive reveals the continue button and switches the cards to video.
 */
#include "game/ui/game/OnGamePickItemPopup.h"

#include "game/catalogue/GlobalConfig.h"
#include "game/core/DataManager.h"
#include "game/core/GameRandom.h"
#include "game/gameplay/GunsConfig.h"
#include "game/gameplay/OnGameManager.h"
#include "game/gameplay/SpecialSkill.h"
#include "game/gameplay/SupportItem.h"
#include "game/ui/game/OnGamePickGunUI.h"
#include "game/ui/game/OnGamePickSupportUI.h"

namespace game {
namespace {

/// Uniform over lo .. hi (both included), from the run's seeded sequence.
size_t Draw(size_t lo, size_t hi) {
    // Draw(2, 4) adds a remainder of 0 to 2 to 2. The bounds must satisfy lo <= hi, since hi = lo
    // - 1 would make the divisor zero.
    return lo + static_cast<size_t>(GameRandom::Next() % (hi - lo + 1));
}

template <class C>
void SetShown(const engine::Ref<C>& card, bool shown) {
    if (card) card->gameObject().SetActive(shown);
}

}  // namespace

void OnGamePickItemPopup::PopupAwake() {
    if (btnContinue) btnContinue->onClick.AddListener([this] { OnContinueButtonClick(); });
}

void OnGamePickItemPopup::Start() {
    // Hidden until a pick, so that play cannot start from this button before one is made.
    if (btnContinue) btnContinue->gameObject().SetActive(false);
    DataManager::Progress().Speed = 5;
    ShowItemForPicking();
}

void OnGamePickItemPopup::ShowItemForPicking() {
    if (gunItem) {
        bool isMax = false;
        // The flag is read right after the call, so the callback has to run before GetGunForPickup
        // returns.
        GunItem& gun = GunsConfig::instance()->GetGunForPickup([&isMax](bool max) { isMax = max; });
        SetShown(gunItem, !isMax);
        gunItem->Setup(std::make_unique<GunItem>(gun));
        gunItem->ChangeText();
    }
    const GlobalConfig& config = *GlobalConfig::instance();
    const auto& supports = config.supportItems;
    if (DataManager::Progress().Health < 2) {
        SetShown(specialItem, false);
        if (supportItem) supportItem->Setup(std::make_unique<SupportItem>(supports.at(1)));
        if (healthItem) healthItem->Setup(std::make_unique<SupportItem>(supports.at(1)));
        SetShown(healthItem, true);
        return;
    }
    SetShown(healthItem, false);
    // Draws start at index 2, which keeps the entry used for the heal cards out. Each draw
    // advances the seeded sequence, so adding or reordering draws changes what a given seed
    // offers.
    if (supportItem && supports.size() > 2)
        supportItem->Setup(std::make_unique<SupportItem>(supports[Draw(2, supports.size() - 1)]));
    if (specialItem && config.specialSkills.size() > 1)
        specialItem->Setup(std::make_unique<SpecialSkill>(config.specialSkills[Draw(0, 1)]));
}

void OnGamePickItemPopup::OnCheckingItemActive() {
    if (btnContinue) btnContinue->gameObject().SetActive(true);
    OnGamePickItemUI* cards[] = {supportItem.Get(), healthItem.Get(), gunItem.Get(), specialItem.Get()};
    for (OnGamePickItemUI* card : cards)
        if (card) card->ActiveVideoButton();
}

void OnGamePickItemPopup::OnContinueButtonClick() {
    // Without a session the popup still closes.
    if (OnGameManager* session = OnGameManager::Instance()) session->GameStart();
    Close();
}

}  // namespace game
