/*
 * Each frame the bot asks which one control the open screens call for, and taps it with a queued
 * pointer press once it has been the topmost thing at its own centre for long enough. Choose ranks
 * the screens: a closing popup holds everything back, then come open popups, the home screen, the
 * pick cards and the level in play, and the first that applies gives the answer. An answer without
 * a target means wait. What a press settles is kept in the answer's callback, which Update runs
 * only once the tap is queued, so an answer never tapped settles nothing. That memory lasts for
 * different spans: a session of a level, a home visit, one popup (by its object id), or the life
 * of the component.
 */
#include "game/bot/BotScreens.h"

#include <algorithm>
#include <iterator>

#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "game/catalogue/GameConfigs.h"
#include "game/catalogue/GlobalConfig.h"
#include "game/core/DailyGiftHelper.h"
#include "game/core/DataManager.h"
#include "game/gameplay/GunsConfig.h"
#include "game/gameplay/OnGameManager.h"
#include "game/gameplay/PlayerController.h"
#include "game/services/ads/AdsManager.h"
#include "game/ui/framework/FadePanel.h"
#include "game/ui/game/BossRewardPopup.h"
#include "game/ui/game/ContinuePopup.h"
#include "game/ui/game/GamePanel.h"
#include "game/ui/game/OnGameGunUI.h"
#include "game/ui/game/OnGameHealthUI.h"
#include "game/ui/game/OnGamePickGunUI.h"
#include "game/ui/game/OnGamePickItemPopup.h"
#include "game/ui/game/OnGamePickSupportUI.h"
#include "game/ui/game/PausePopup.h"
#include "game/ui/game/PauseSupportItemUI.h"
#include "game/ui/game/TopBarManager.h"
#include "game/ui/home/CharacterShopOnHome.h"
#include "game/ui/home/DailyGiftPopup.h"
#include "game/ui/home/ExitPopUp.h"
#include "game/ui/home/FreeGiftPopup.h"
#include "game/ui/home/HomePanel.h"
#include "game/ui/home/RateUsPopup.h"
#include "game/ui/home/SettingPopup.h"
#include "game/ui/home/ShopPopup.h"
#include "game/ui/home/TutorialFinishPopup.h"
#include "game/ui/home/UnlockCharacterPopup.h"
#include "game/ui/home/UpdatePopup.h"
#include "game/ui/home/VideoButtonUI.h"

namespace game {
namespace {

/// The star it gives (the third: no store page opens).
constexpr int kStars = 3;

// Null for an empty reference as well as for a control that is switched off anywhere up its
// hierarchy. A Choice built on it then has no target, and Update waits instead of tapping
// something that is not there.
template <class C>
engine::GameObject* Visible(const engine::Ref<C>& control) {
    return control && control->gameObject().IsActiveInHierarchy() ? &control->gameObject() : nullptr;
}

/// The object, when it is what a finger at its centre would touch.
engine::GameObject* OnTop(engine::GameObject* object) {
    engine::EventSystem* events = engine::EventSystem::Current();
    if (!object || !events) return nullptr;
    const engine::GameObject* top = events->Raycast(engine::EventSystem::ScreenCentreOf(*object));
    // The ray may meet a label or an icon inside the button, so a hit on something below the
    // object in the hierarchy counts as the object. A hit on anything outside it means the button
    // is covered, and no hit at all gives null too.
    return top && top->transform().IsChildOf(&object->transform()) ? object : nullptr;
}

// A Ref to a GameObject is itself the thing to test and not a component on one, so it needs its
// own overload; the compiler prefers it to the template below.
bool Shown(const engine::Ref<engine::GameObject>& object) {
    return object && object->IsActiveInHierarchy();
}

template <class C>
bool Shown(const engine::Ref<C>& control) {
    return control && control->gameObject().IsActiveInHierarchy();
}

}  // namespace

// The object outlives scene loads, so the tap record, the counts and the memory of the last home
// visit carry over from level to level.
void BotScreens::Awake() {
    engine::GameObject::DontDestroyOnLoad(&gameObject());
}

// A different session object, or none where there was one, clears what belongs to one try of a
// level. homeFromLevel_ is left alone on purpose: it has to outlast the session, or HomeDue would
// send the bot home from the same level again.
void BotScreens::NoteLevel() {
    OnGameManager* session = OnGameManager::Existing();
    if (session == session_.Get()) return;
    session_ = session;
    revivals_ = 0;
    gunFired_ = paused_ = bought_ = false;
    // Negative means the level's clock has not started; ChooseInPlay starts it on the first frame
    // of real play.
    playStart_ = -1;
}

void BotScreens::Update() {
    NoteLevel();
    // The look and the quiet moment run on this unscaled clock, while the gun's delay in
    // ChooseInPlay is measured in game time.
    const double now = engine::Time::unscaledTime();
    // A full-screen ad is on: it plays to its end by itself. (Looked up, never created: the start-up
    // scene's manager is the one.)
    const AdsManager* ads = AdsManager::Existing();
    if (now < quietUntil_ || (ads && ads->IsShowingAds())) return;
    // The choice is made afresh on each frame of the look, so the same state must give the same
    // answer until the tap. A chooser that counted a press here, and not in its callback, would
    // count it many times over.
    const Choice choose = Choose();
    engine::GameObject* choice = OnTop(choose.target);
    // A target that is missing or covered ends the look. When it comes back it is looked at from
    // the start.
    if (!choice) {
        looking_ = nullptr;
        return;
    }
    if (looking_.Get() != choice) {
        looking_ = choice;
        lookingSince_ = now;
        return;
    }
    // With a look of 0.6, a button first on top at 10.0 is tapped on the first frame from about
    // 10.6. The quiet moment then lasts to 10.8, so the next tap comes at about 11.4 at the
    // earliest.
    if (now - lookingSince_ < choose.look) return;
    engine::EventSystem* events = engine::EventSystem::Current();
    const engine::Vec2 at = engine::EventSystem::ScreenCentreOf(*choice);
    // Down and up are queued together at one spot, which makes a whole click and leaves no finger
    // held on the screen.
    events->QueuePointerDown(at, kFinger);
    events->QueuePointerUp(at, kFinger);
    taps_.push_back(choose.what);
    if (choose.tapped) choose.tapped();
    // Forgetting the target makes a second tap on the same button, such as the shop's next arrow,
    // wait through a full look again.
    looking_ = nullptr;
    quietUntil_ = now + 0.2;
}

BotScreens::Choice BotScreens::Choose() {
    // A popup sliding away has had its answer; what lies under it waits until it is gone.
    const PopupBase* popups[] = {RateUsPopup::instance(),
                                 BossRewardPopup::instance(),
                                 UnlockCharacterPopup::instance(),
                                 ContinuePopup::instance(),
                                 PausePopup::instance(),
                                 OnGamePickItemPopup::instance(),
                                 UpdatePopup::instance(),
                                 SettingPopup::instance(),
                                 ExitPopUp::instance(),
                                 TutorialFinishPopup::instance(),
                                 DailyGiftPopup::instance(),
                                 FreeGiftPopup::instance(),
                                 ShopPopup::instance()};
    if (std::any_of(std::begin(popups), std::end(popups),
                    [](const PopupBase* p) { return p && p->Closing(); }))
        return {};
    // With no target here, either none of the small popups is up or its button is not visible yet,
    // and the search goes on below.
    if (Choice leave = ChooseSmallPopup(); leave.target) return leave;
    if (RateUsPopup* rate = RateUsPopup::instance()) {
        // Stars count from one and buttons from zero, so the third star is buttons[2]. Once the
        // popup's star reads 3, or if it has fewer than three buttons, the bot goes on to the rate
        // button.
        if (rate->star != kStars && static_cast<int>(rate->buttons.size()) >= kStars)
            return {Visible(rate->buttons[kStars - 1]), "RateUsPopup/Star" + std::to_string(kStars), nullptr};
        // The rate button is pressed once per popup; until that popup is gone the bot waits.
        // Keeping the id instead of a flag means a later popup is answered with no reset needed.
        if (rate->GetId() == rated_) return {};
        const engine::ObjectId id = rate->GetId();
        return {Visible(rate->btnRate), "RateUsPopup/BtnRate", [this, id] { rated_ = id; }};
    }
    if (BossRewardPopup* boss = BossRewardPopup::instance()) {
        // The video is asked for once per popup. If the popup is still up afterwards, or shows no
        // video button, the bot takes no thanks.
        if (boss->GetId() != bossVideo_ && Visible(boss->btnVideo)) {
            const engine::ObjectId id = boss->GetId();
            return {Visible(boss->btnVideo), "BossRewardPopup/BtnVideo", [this, id] { bossVideo_ = id; }};
        }
        return {Visible(boss->btnNoThanks), "BossRewardPopup/BtnNoThanks", nullptr};
    }
    if (UnlockCharacterPopup* unlock = UnlockCharacterPopup::instance()) {
        if (Visible(unlock->btnOK)) return {Visible(unlock->btnOK), "UnlockCharacterPopup/BtnOK", nullptr};
        return {Visible(unlock->btnClose), "UnlockCharacterPopup/BtnClose", nullptr};
    }
    if (ContinuePopup* cont = ContinuePopup::instance()) {
        // The count goes up with each tap on continue and only NoteLevel clears it, so with a
        // limit of 2 the third popup of a session is declined. A hidden continue button is
        // declined at once.
        if (revivals_ < kRevivalsPerLevel && Visible(cont->btnContinue))
            return {Visible(cont->btnContinue), "ContinuePopup/BtnContinue", [this] { ++revivals_; }};
        return {Visible(cont->btnNoThank), "ContinuePopup/BtnNoThank", nullptr};
    }
    if (PausePopup* pause = PausePopup::instance()) {
        PauseSupportItemUI* heal = pause->healItem.Get();
        // bought_ allows one press of buy per pause, and is cleared when play runs again. The
        // price is checked first so that the bot does not press a buy it cannot pay for.
        if (!bought_ && heal && heal->_item.GetCount() < kWantedHeals &&
            DataManager::instance()->userData.Currency >= PauseSupportItemUI::kPrice)
            return {Visible(heal->btnBuy), "PausePopup/HealRow/BtnBuy", [this] { bought_ = true; }};
        // Tested after the heal row, so a due purchase is made before the bot leaves the level.
        if (HomeDue())
            return {Visible(pause->btnHome), "PausePopup/BtnHome",
                    [this] { homeFromLevel_ = DataManager::Progress().CurrentLevel; }};
        return {Visible(pause->btnContinue), "PausePopup/BtnContinue", nullptr};
    }
    // These popups open from the home screen's buttons, so they must be answered before the home
    // panel beneath them is considered.
    if (DailyGiftPopup::instance() || FreeGiftPopup::instance() || ShopPopup::instance())
        return ChooseInGifts();
    if (HomePanel::existing()) return ChooseAtHome();
    OnGamePickItemPopup* pick = OnGamePickItemPopup::instance();
    if (pick && pick->gameObject().IsActiveInHierarchy()) {
        // The order is the preference: the first card that is showing, holds an item and is not
        // yet picked gets the tap, so the gun goes before the support item.
        OnGamePickItemUI* cards[] = {pick->gunItem.Get(), pick->supportItem.Get(), pick->healthItem.Get(),
                                     pick->specialItem.Get()};
        const bool anyPicked = std::any_of(std::begin(cards), std::end(cards),
                                           [](const OnGamePickItemUI* c) { return c && c->isActive; });
        // Every other pick popup it takes a second card for a video as well.
        const int popupNumber = (DataManager::Progress().CurrentLevel + 1) /
                                std::max(GameConfigs::instance()->CountForPickItem, 1);
        // With CountForPickItem at 3, level 2 gives (2 + 1) / 3 = 1, which is odd, so a second
        // card is wanted; level 5 gives 2 and one card is enough.
        const bool wantsSecond = anyPicked && pick->GetId() != videoCard_ && popupNumber % 2 == 1;
        if (!anyPicked || wantsSecond)
            for (OnGamePickItemUI* card : cards)
                if (card && !card->isActive && card->gameObject().IsActiveInHierarchy() && card->_item) {
                    const engine::ObjectId id = pick->GetId();
                    return {&card->gameObject(), "PickItemPopup/" + card->gameObject().GetName(),
                            [this, id, anyPicked] {
                                // Only the second card marks the popup. Marking it on the first
                                // would rule out the second.
                                if (anyPicked) videoCard_ = id;
                            }};
                }
        return {Visible(pick->btnContinue), "PickItemPopup/BtnContinue", nullptr};
    }
    return ChooseInPlay();
}

BotScreens::Choice BotScreens::ChooseInGifts() {
    if (DailyGiftPopup* daily = DailyGiftPopup::instance()) {
        if (Visible(daily->claimBtnX2))
            return {Visible(daily->claimBtnX2), "DailyGiftPopup/ClaimBtnX2", nullptr};
        if (Visible(daily->claimBtn)) return {Visible(daily->claimBtn), "DailyGiftPopup/ClaimBtn", nullptr};
        // No video came: the plain claim shows a moment after the popup opened.
        if (daily->TodayInCycle() && !DailyGiftHelper::GetRecivedDailyGift(daily->currentDay)) return {};
        // Reached once today's gift has been received, or when today lies outside the cycle.
        return {Visible(daily->btnClose), "DailyGiftPopup/BtnClose", nullptr};
    }
    if (FreeGiftPopup* free = FreeGiftPopup::instance()) {
        // One video a visit, for the gun row (the last), which every level draws on.
        if (free->GetId() != freeGiftVideo_ && !free->freeGifts.empty() && free->freeGifts.back()) {
            const engine::ObjectId id = free->GetId();
            return {Visible(free->freeGifts.back()->videoButton), "FreeGiftPopup/GunRow/VideoButton",
                    [this, id] { freeGiftVideo_ = id; }};
        }
        return {Visible(free->btnClose), "FreeGiftPopup/BtnClose", nullptr};
    }
    ShopPopup* shop = ShopPopup::instance();
    return {shop ? Visible(shop->btnClose) : nullptr, "ShopPopup/BtnClose", nullptr};
}

// These popups leave nothing to remember, so no answer here carries a callback and the method can
// be static.
BotScreens::Choice BotScreens::ChooseSmallPopup() {
    if (UpdatePopup* update = UpdatePopup::instance()) {
        // A forced update has only the update button, which opens the store and closes the popup.
        if (Visible(update->btnClose)) return {Visible(update->btnClose), "UpdatePopup/BtnClose", nullptr};
        return {Visible(update->btnUpdate), "UpdatePopup/BtnUpdate", nullptr};
    }
    if (SettingPopup* settings = SettingPopup::instance())
        return {Visible(settings->btnClose), "SettingPopup/BtnClose", nullptr};
    if (ExitPopUp* exit = ExitPopUp::instance()) return {Visible(exit->noButton), "ExitPopUp/BtnNo", nullptr};
    if (TutorialFinishPopup* tutorial = TutorialFinishPopup::instance()) {
        if (Visible(tutorial->_closeBtn))
            return {Visible(tutorial->_closeBtn), "TutorialFinishPopup/CloseButton", nullptr};
        // Without its button the message goes at a touch.
        return {tutorial->window.Get(), "TutorialFinishPopup", nullptr};
    }
    return {};
}

// With kHomeEvery at 3 this holds at levels 1, 4, 7 and so on. The taps that leave for home store
// the level in homeFromLevel_, so after a visit from level 4 the bot can play level 4, and the
// next visit is due at 7.
bool BotScreens::HomeDue() const {
    if (!visitsHome) return false;
    const int level = DataManager::Progress().CurrentLevel;
    // Not on the levels that open with the pick-item popup (the third, sixth...): it starts them at once.
    return level % kHomeEvery == 1 && level != homeFromLevel_;
}

BotScreens::Choice BotScreens::ChooseAtHome() {
    HomePanel* home = HomePanel::existing();
    CharacterShopOnHome* shop = home->shop.Get();
    const FadePanel* fader = FadePanel::existing();
    // Nothing is chosen while the screen fades. The visit is not counted until then either, since
    // that check comes after this one.
    if (!shop || (fader && fader->canvas && fader->canvas->IsActiveSelf())) return {};
    // A new panel id is a new visit and starts its steps over. pricePressed_ is not among them, as
    // it holds for the whole run.
    if (home->GetId() != homeShown_) {
        homeShown_ = home->GetId();
        ++homeVisits_;
        pagesLeft_ = kPagesPerVisit;
        weaponsDone_ = tried_ = dailyOpened_ = freeGiftOpened_ = false;
    }
    // Shown is asked first so that a missing button skips the step. Returning an empty target
    // instead would hold up the rest of the visit.
    if (!dailyOpened_ && Shown(home->btnDailyGift))
        return {Visible(home->btnDailyGift), "Home/BtnDailyGift", [this] { dailyOpened_ = true; }};
    if (!freeGiftOpened_ && Shown(home->btnFreeGift))
        return {Visible(home->btnFreeGift), "Home/BtnFreeGift", [this] { freeGiftOpened_ = true; }};
    UserData& user = DataManager::instance()->userData;
    // One tap buys one level, and the next frames come back here: swords while the money reaches,
    // then guns, then close. Closing sets weaponsDone_, which keeps the panel from being opened
    // again on this visit.
    if (Shown(home->weaponPanelObject)) {
        GunsConfig& guns = *GunsConfig::instance();
        const SwordItem* sword = guns.GetNextSword();
        if (sword && user.Currency >= sword->price)
            return {Visible(home->btnSwordMoney), "Home/Weapons/BtnSwordMoney", [this] { ++purchases_; }};
        const GunItem* gun = guns.GetNextGun();
        if (gun && user.Currency >= gun->price)
            return {Visible(home->btnGunMoney), "Home/Weapons/BtnGunMoney", [this] { ++purchases_; }};
        return {Visible(home->btnWeaponClose), "Home/Weapons/BtnClose", [this] { weaponsDone_ = true; }};
    }
    CharacterItem& shown = GlobalConfig::instance()->characters.at(static_cast<size_t>(shop->current));
    // This stands before the paging, so the character on show is weighed before the bot moves on
    // to the next.
    if (shown.type == SHOP_STATUS::BUY && Shown(shop->btnBuy)) {
        // It buys what it can pay for, and once in a run presses a price it cannot pay, to see.
        if (shown.CanBuy()) return {Visible(shop->btnBuy), "Home/BtnBuy", [this] { ++purchases_; }};
        if (!pricePressed_) return {Visible(shop->btnBuy), "Home/BtnBuy", [this] { pricePressed_ = true; }};
    }
    if (pagesLeft_ > 0) return {Visible(home->btnNext), "Home/BtnNext", [this] { --pagesLeft_; }};
    // Without a weapon button the step counts as done; otherwise the bot would wait for it and
    // never reach the fight.
    if (!weaponsDone_ && !Shown(home->btnWeapon)) weaponsDone_ = true;
    // No callback here: the open panel is handled further up, and only its close button settles
    // the step.
    if (!weaponsDone_) return {Visible(home->btnWeapon), "Home/BtnWeapon", nullptr};
    const VideoButtonUI* tryShield =
        shop->btnTry ? shop->btnTry->gameObject().GetComponent<VideoButtonUI>() : nullptr;
    const bool videoReady = tryShield && !Shown(tryShield->btnDisable);
    // The visit in hand is already counted, so trials fall on the second, fourth and later even
    // visits. With the try button showing but no video ready, the bot goes on to fight.
    if (!tried_ && homeVisits_ % 2 == 0) {
        // A trial is for a character it does not own: it pages on to one.
        if (!Shown(shop->btnTry)) return {Visible(home->btnNext), "Home/BtnNext", nullptr};
        if (videoReady)
            return {Visible(shop->btnTry->button), "Home/BtnTry", [this] {
                        tried_ = true;
                        ++trials_;
                    }};
    }
    return {Visible(home->btnFight), "Home/BtnFight", nullptr};
}

BotScreens::Choice BotScreens::ChooseInPlay() {
    if (HomeDue() && GamePanel::LevelWaitsForTap()) {
        // Before the pilot's tap to play: it knows where it is going.
        GamePanel* panel = GamePanel::existing();
        return {Visible(panel->btnSkin), "GamePanel/BtnSkin",
                [this] { homeFromLevel_ = DataManager::Progress().CurrentLevel; }, 0.2f};
    }
    const OnGameManager* session = session_.Get();
    if (!session || session->game_State != GAME_STATE::GAME_PLAY) {
        // A pause keeps the level's clock; any other state outside play, or no session, starts it
        // over.
        if (!session || session->game_State != GAME_STATE::GAME_PAUSE) playStart_ = -1;
        return {};
    }
    // Play is running, so the last pause is over and the next one may buy again.
    bought_ = false;
    const double now = engine::Time::time();
    if (playStart_ < 0) playStart_ = now;
    GamePanel* panel = GamePanel::existing();
    const PlayerController* player = PlayerController::existing();
    if (!panel || !player) return {};

    OnGameHealthUI* heal = panel->healthItemUI.Get();
    // Any loss of health is enough, not just a low level, as long as a charge is left and none is
    // at work.
    if (heal && heal->isSetup && !heal->isUsing && heal->itemCount > 0 &&
        player->health < player->characterData.maxHealth)
        return {Visible(heal->btnActive), "GamePanel/HealButton", nullptr};
    OnGameGunUI* gun = panel->gunItemUI.Get();
    // If play began at 50.0, the gun may be chosen once game time is past 52.0. gunFired_ then
    // holds it back for the rest of the session.
    if (!gunFired_ && gun && gun->isSetup && !gun->isUsing && gun->itemCount > 0 &&
        now - playStart_ > kGunAfter)
        return {Visible(gun->btnActive), "GamePanel/GunButton", [this] { gunFired_ = true; }};
    TopBarManager* bar = TopBarManager::existing();
    // The stock and price tests match those in the pause popup, so the bot pauses only when it
    // would buy there. paused_ limits this to once a session; without it a stock still below three
    // would open the popup again and again.
    if (!paused_ && bar && heal && heal->isSetup && heal->itemCount < kWantedHeals &&
        DataManager::instance()->userData.Currency >= PauseSupportItemUI::kPrice)
        return {Visible(bar->btnPause), "TopBar/BtnPause", [this] { paused_ = true; }};
    return {};
}

}  // namespace game
