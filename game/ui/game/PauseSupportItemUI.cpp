/*
 * Sells or gives single charges of the item last passed to Setup. Buying and watching a video both
 * end in Grant, which stores the charge and refreshes the counts on show; the purchase alone takes
 * money and is logged.
 */
#include "game/ui/game/PauseSupportItemUI.h"

#include "game/catalogue/GlobalConfig.h"
#include "game/core/DataManager.h"
#include "game/core/Define.h"
#include "game/services/audio/SoundManager.h"
#include "game/services/logserver/LogManager.h"
#include "game/ui/game/GamePanel.h"
#include "game/ui/game/RewardedVideo.h"
#include "game/ui/game/TopBarManager.h"
#include "game/util/LocalizedText.h"

namespace game {

// The buttons must be assigned before this runs, as a missing one is skipped and not wired later.
void PauseSupportItemUI::Awake() {
    if (btnBuy) btnBuy->onClick.AddListener([this] { OnBuyButtonClicked(); });
    if (btnVideo) btnVideo->onClick.AddListener([this] { OnVideoButtonClick(); });
}

void PauseSupportItemUI::Setup(const SupportItem& item) {
    _item = item;
    if (imgIcon) imgIcon->sprite = _item.GetPreview();
    if (txtName) LocalizedText::Show(*txtName, LocalizedText::NameKey(_item.name));
    if (txtCount) txtCount->text = std::to_string(_item.GetCount());
}

// The count is read back from the item instead of being raised by one, so the label follows what
// is stored.
void PauseSupportItemUI::Grant() {
    _item.Add([](bool) {}, 1);
    if (txtCount) txtCount->text = std::to_string(_item.GetCount());
    if (GamePanel* panel = GamePanel::existing()) panel->UpdateItemCountText();
}

void PauseSupportItemUI::OnBuyButtonClicked() {
    // A reference, so the subtraction below changes the stored money itself. With 700, before
    // stays 700 and money becomes 200; with 500 it reaches 0; with 499 nothing happens.
    int& money = DataManager::instance()->userData.Currency;
    if (money < kPrice) return;
    const int before = money;
    Grant();
    money -= kPrice;
    LogManager::LogResource(std::string(Define::ANALYTIC_STRING::Sink),
                            std::string(Define::ANALYTIC_STRING::Support), std::to_string(_item.id),
                            std::string(Define::ANALYTIC_STRING::Money), kPrice,
                            GlobalConfig::GetLevelForLog(), before, money, {});
    TopBarManager::instance()->UpdateCurrencyText(false);
}

void PauseSupportItemUI::OnVideoButtonClick() {
    SoundManager::instance()->PlayGameButton();
    if (GlobalConfig::instance()->isAdmin) {
        Grant();
        return;
    }
    // The row may be destroyed while the video plays, so the callback holds a Ref and gives the
    // charge only if the row still exists.
    const engine::Ref<PauseSupportItemUI> self = this;
    RewardedVideo::Show("pause_item_" + _item.name, [self] {
        if (self) self->UseItemAfterReward();
    });
}

void PauseSupportItemUI::UseItemAfterReward() {
    Grant();
}

}  // namespace game
