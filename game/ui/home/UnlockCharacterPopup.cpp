/*
 * Advances the bar of the next locked character when the popup wakes and plays the reveal. Setup
 * adds one step to the stored percentage and passes it to ShowPercent, which hides the buttons and
 * starts a coroutine that uncovers the picture. Below 100 that coroutine offers the video and
 * close buttons; at 100 it shows OK, and UnlockCharacter records the character as owned and
 * selected. A completed video, or a press in admin mode, takes the same route with 100.
 */
#include "game/ui/home/UnlockCharacterPopup.h"

#include "engine/core/Time.h"
#include "game/catalogue/GlobalConfig.h"
#include "game/core/DataHelper.h"
#include "game/core/DataManager.h"
#include "game/core/Define.h"
#include "game/services/ads/AdsManager.h"
#include "game/services/analytics/AnalyticHelper.h"
#include "game/ui/framework/EntranceSlide.h"
#include "game/ui/framework/UiBuild.h"
#include "game/ui/game/TopBarManager.h"
#include "game/util/LocalizedText.h"
#include "game/util/MonobehaviourExtension.h"

namespace game {
namespace {

UserData& User() {
    return DataManager::instance()->userData;
}

void SetShown(const engine::Ref<engine::Button>& button, bool shown) {
    if (button) button->gameObject().SetActive(shown);
}

}  // namespace

void UnlockCharacterPopup::PopupAwake() {
    if (btnVideo) btnVideo->onClick.AddListener([this] { OnButtonUnlockByVideoClicked(); });
    if (btnClose) btnClose->onClick.AddListener([this] { Close(); });
    if (btnOK) btnOK->onClick.AddListener([this] { Close(); });
    if (btnGetMoney) btnGetMoney->onClick.AddListener([this] { OnButtonGetMoneyClicked(); });
    // The two choices wait below their places (the template puts the close button under the video
    // button) and slide up when they are offered.
    if (btnVideo) EntranceSlide::Lower(btnVideo->gameObject());
    if (btnClose) EntranceSlide::Lower(btnClose->gameObject());
    // Comes last because it starts the reveal that later raises these buttons, so they have to be
    // lowered by then.
    Setup();
}

void UnlockCharacterPopup::Setup() {
    GlobalConfig& config = *GlobalConfig::instance();
    characterID = config.unlockCharacterID;
    // With an id outside the catalogue no character is taken and the bar does not advance.
    if (characterID < 0 || characterID >= static_cast<int>(config.characters.size())) return;
    character = config.characters[characterID];
    if (imgCharacter) imgCharacter->sprite = character.preview;
    if (imgUnlockCharacter) imgUnlockCharacter->sprite = character.preview;
    // Each call adds a step to the stored value, so a second call during one visit would advance
    // the bar twice.
    User().unlockCharacterPercent += config.percentUnlockCharacter;
    // Shown before the unlock, which sets the stored percentage back to 0.
    ShowPercent(User().unlockCharacterPercent);
    if (User().unlockCharacterPercent == 100) UnlockCharacter();
}

void UnlockCharacterPopup::ShowPercent(int percent) {
    if (txtPercent) {
        if (percent == 100)
            LocalizedText::Show(*txtPercent, "NEW_CHARACTER");
        else
            LocalizedText::Show(*txtPercent, "PERCENT", {std::to_string(percent)});
    }
    // Everything stays hidden while the cover moves; IEShowPercent then decides which buttons
    // return.
    SetShown(btnVideo, false);
    SetShown(btnClose, false);
    SetShown(btnOK, false);
    SetShown(btnGetMoney, false);
    StartCoroutine(IEShowPercent(percent));
}

// Replays the last step in about one game second, whatever its size, since each frame adds
// deltaTime times the step. With a step of 20 and a percent of 60, the fill runs from 0.6 down to
// 0.4.
engine::Routine UnlockCharacterPopup::IEShowPercent(int percent) {
    const float step = static_cast<float>(GlobalConfig::instance()->percentUnlockCharacter);
    float shown = static_cast<float>(percent) - step;
    while (shown < static_cast<float>(percent)) {
        shown += engine::Time::deltaTime() * step;
        if (imgUnlockCharacter) imgUnlockCharacter->SetFillAmount(1 - shown / 100);
        co_await engine::WaitForEndOfFrame{};
    }
    // The last frame can carry the loop past the target, so the exact fill is set once more.
    if (imgUnlockCharacter) imgUnlockCharacter->SetFillAmount(1 - static_cast<float>(percent) / 100);
    if (percent < 100) {
        SetShown(btnOK, false);
        StartCoroutine(IEOfferChoices());
    } else {
        SetShown(btnOK, true);
        SetShown(btnVideo, false);
        SetShown(btnClose, false);
    }
}

engine::Routine UnlockCharacterPopup::IEOfferChoices() {
    if (!btnVideo) co_return;
    EntranceSlide::Raise(btnVideo->gameObject(), 0.5f);
    co_await engine::WaitForSeconds{0.5f + 0.75f};  // its slide, then a pause
    if (btnClose) EntranceSlide::Raise(btnClose->gameObject(), 0.75f);
    SetShown(btnGetMoney, !moneyTaken_);
}

void UnlockCharacterPopup::OnButtonGetMoneyClicked() {
    // Once a visit: a button that paid on every tap would be a bottomless purse.
    if (moneyTaken_) return;
    // Set before the payout, so a further tap returns at the check above.
    moneyTaken_ = true;
    SetShown(btnGetMoney, false);
    User().Currency += kGetMoney;
    TopBarManager* bar = TopBarManager::instance();
    if (imgMoney) {
        const engine::Vec2 from = ui::CanvasPointOf(imgMoney->gameObject());
        bar->MoneyEffect({from.x, from.y, 0}, {2, 2, 1});
    }
    bar->UpdateCurrencyText(true);
    MonobehaviourExtension::ActionWaitForSeconds(this, 1, [this] {
        SetShown(btnVideo, true);
        SetShown(btnClose, true);
    });
}

void UnlockCharacterPopup::UnlockCharacter() {
    UserData& user = User();
    user.unlockCharacterPercent = 0;
    DataHelper::SetInt(user.items, std::string(Define::CHARACTER::Item) + std::to_string(characterID), 100);
    // Setup copied the entry into the popup, so the catalogue and the copy are each marked open.
    auto& characters = GlobalConfig::instance()->characters;
    if (characterID >= 0 && characterID < static_cast<int>(characters.size()))
        characters[characterID].type = SHOP_STATUS::OPEN;
    character.type = SHOP_STATUS::OPEN;
    DataHelper::SetInt(user.items, Define::CHARACTER::Selected, characterID);
}

void UnlockCharacterPopup::OnButtonUnlockByVideoClicked() {
    // Admin mode unlocks without a video and logs no event.
    if (GlobalConfig::instance()->isAdmin) {
        ShowPercent(100);
        UnlockCharacter();
        return;
    }
    const OnGameData& progress = User().onGameData;
    eventParams.Clear();
    eventParams.Set("stage", progress.CurrentStage);
    eventParams.Set("level", progress.CurrentLevelOnStage);
    // The video may end after the popup has gone, so the callbacks hold a Ref and test it before
    // use.
    const engine::Ref<UnlockCharacterPopup> self = this;
    AdsManager::Instance()->ShowRewardedAds(
        [self] {
            if (!self) return;
            self->eventParams.Set("result", true);
            self->ShowPercent(100);
            self->UnlockCharacter();
        },
        [self](ShowAdsResult result) {
            if (self && result == ShowAdsResult::AdsNotAvailable) self->eventParams.Set("result", false);
        },
        "unlock_character", GlobalConfig::GetLevelForLog(), false);
    // Logged right after the request, so it carries a result only if a callback has already run.
    AnalyticHelper::LogEvent("reward_ads_unlock_heroes", eventParams);
}

void UnlockCharacterPopup::Update() {
    if (!imgTitle) return;
    engine::Transform& t = imgTitle->transform();
    engine::Vec3 euler = t.GetLocalEulerAngles();
    // Scaled by frame time to keep the speed independent of the frame rate: a frame of 0.02 s
    // turns the title by 0.8 degrees.
    euler.z += kTitleTurn * engine::Time::deltaTime();
    t.SetLocalEulerAngles(euler);
}

}  // namespace game
