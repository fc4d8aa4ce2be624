/*
 * Steps a run towards one chosen screen, one small state machine move per frame. Update measures
 * how long the current step has lasted and Advance acts on step_: steps 0 to 3 serve the screens
 * reached from the level, kHomeSteps and up go to AdvanceAtHome, and the admin screen leaves for
 * AdvanceToConsole after step 0. A step usually moves on only when Tap reports that its click went
 * out, so a button that is hidden, covered or not yet there is simply tried again next frame. Once
 * done_ is set nothing more happens.
 */
#include "game/bot/ScreenDirector.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/ui/EventSystem.h"
#include "game/catalogue/GameConfigs.h"
#include "game/catalogue/GlobalConfig.h"
#include "game/core/CalendarClock.h"
#include "game/core/DailyGiftHelper.h"
#include "game/core/DataManager.h"
#include "game/gameplay/BulletController.h"
#include "game/gameplay/Enemy.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/OnGameManager.h"
#include "game/gameplay/PlayerController.h"
#include "game/ui/framework/FadePanel.h"
#include "game/ui/game/BossRewardPopup.h"
#include "game/ui/game/ContinuePopup.h"
#include "game/ui/game/GamePanel.h"
#include "game/ui/game/OnGamePickItemPopup.h"
#include "game/ui/game/PausePopup.h"
#include "game/ui/game/TopBarManager.h"
#include "game/ui/home/AdminPopup.h"
#include "game/ui/home/CharacterShopOnHome.h"
#include "game/ui/home/DailyGiftPopup.h"
#include "game/ui/home/HomePanel.h"
#include "game/ui/home/SettingPopup.h"
#include "game/ui/home/UnlockCharacterPopup.h"
#include "game/ui/home/UpdatePopup.h"

namespace game {
namespace {

// Gives null for a missing or inactive component, which Tap answers with false, so callers can
// pass on a button that has not appeared yet without checking it first.
template <class C>
const engine::GameObject* Shown(const engine::Ref<C>& c) {
    return c && c->gameObject().IsActiveInHierarchy() ? &c->gameObject() : nullptr;
}

}  // namespace

// The match is exact, case included. A new screen needs a row here and its name in Names as well,
// as the two lists are kept by hand.
std::optional<ScreenDirector::Screen> ScreenDirector::Parse(std::string_view name) {
    const std::pair<std::string_view, Screen> names[] = {{"hud", Screen::Hud},
                                                         {"continue", Screen::Continue},
                                                         {"pause", Screen::Pause},
                                                         {"boss", Screen::Boss},
                                                         {"pick", Screen::Pick},
                                                         {"ad", Screen::Ad},
                                                         {"admin", Screen::Admin},
                                                         {"home", Screen::Home},
                                                         {"home-owned", Screen::HomeOwned},
                                                         {"home-video", Screen::HomeVideo},
                                                         {"home-lock", Screen::HomeLock},
                                                         {"home-weapons", Screen::HomeWeapons},
                                                         {"home-fight", Screen::HomeFight},
                                                         {"settings", Screen::Settings},
                                                         {"exit", Screen::Exit},
                                                         {"update", Screen::Update},
                                                         {"daily-day1", Screen::DailyDay1},
                                                         {"daily-day9", Screen::DailyDay9},
                                                         {"freegift", Screen::FreeGift},
                                                         {"shop", Screen::Shop}};
    for (const auto& [n, s] : names)
        if (n == name) return s;
    return std::nullopt;
}

const char* ScreenDirector::Names() {
    return "hud|continue|pause|boss|pick|ad|admin|home|home-owned|home-video|home-lock|home-weapons|home-"
           "fight|"
           "settings|exit|update|daily-day1|daily-day9|freegift|shop";
}

// The director must outlive scene changes, or step_ and the clock would be lost on the way from
// the level to the home screen.
void ScreenDirector::Awake() {
    engine::GameObject::DontDestroyOnLoad(&gameObject());
}

// The raycast at the object's centre must hit the object or something beneath it in the hierarchy,
// such as its label; a popup or fader lying over it makes the tap fail. The click then goes to the
// object itself, not to the child that was hit. Callers rely on the result to decide whether to
// move on.
bool ScreenDirector::Tap(const engine::GameObject* object) {
    engine::EventSystem* events = engine::EventSystem::Current();
    if (!object || !events) return false;
    const engine::GameObject* top = events->Raycast(engine::EventSystem::ScreenCentreOf(*object));
    if (!top || !top->transform().IsChildOf(&object->transform())) return false;
    events->Click(*object);
    return true;
}

void ScreenDirector::Update() {
    // Holds the final state: no further taps disturb the screen once it has settled.
    if (done_) return;
    // An ad that has ended waits for its close button in a window.
    if (screen != Screen::Ad && endedAdClose) Tap(endedAdClose());
    // The clock restarts whenever Advance changes step_, so waited is the time spent in the
    // current step. Steps that wait for a popup also reset stepSince_ themselves.
    const int before = step_;
    Advance();
    if (step_ != before) stepSince_ = engine::Time::unscaledTime();
}

void ScreenDirector::Advance() {
    const double waited = engine::Time::unscaledTime() - stepSince_;
    // Step 0 is shared with the other screens, as the console too is opened from a level waiting
    // for its tap.
    if (screen == Screen::Admin && step_ > 0) {
        AdvanceToConsole(waited);
        return;
    }
    GamePanel* panel = GamePanel::existing();
    switch (step_) {
        case 0:  // the first level waits; the boss screen plays the stage's last level
            if (!GamePanel::LevelWaitsForTap() || waited < 0.5) return;
            // This must come before the taps below, since the popup is looked for while the first
            // level still waits. Without it the run ends with a warning instead of waiting
            // forever.
            if (screen == Screen::Update) {  // it opens with the first scene, or never
                if (UpdatePopup::instance()) {
                    ++step_;
                    return;
                }
                engine::Log::Warning(
                    "--screen update: no newer version is published; give the run a remote "
                    "configuration whose Versioning.LastVersion is newer than " +
                    engine::Application::version());
                done_ = true;
                return;
            }
            // The jump to kHomeSteps skips the level's own steps; the default case below then
            // hands every later frame to AdvanceAtHome.
            if (AtHome()) {
                if (Tap(&panel->btnSkin->gameObject())) step_ = kHomeSteps;
                return;
            }
            // The level is not tapped here, so it goes on waiting while the console is opened.
            if (screen == Screen::Admin) {
                ++step_;
                return;
            }
            if (screen == Screen::Boss) {
                // The progress is changed before the tap that starts play. If the tap fails, the
                // same value is just written again next frame.
                OnGameData& progress = DataManager::Progress();
                progress.CurrentLevelOnStage =
                    static_cast<int>(OnGameManager::Existing()->listLevelTemplates.size()) - 1;
            } else if (screen == Screen::Pick) {
                // The level after this one is a multiple of the popup's count: it opens before it.
                DataManager::Progress().CurrentLevel =
                    std::max(0, GameConfigs::instance()->CountForPickItem - 2);
            }
            if (Tap(&panel->btnHowToPlay->gameObject())) ++step_;
            return;
        case 1:  // play, the buttons grown in (and, for the display, the arrow come)
            if (screen == Screen::Update) {  // the update popup grown in
                done_ = waited > 1.0;
                return;
            }
            if (waited < (screen == Screen::Hud ? 6.0 : 2.5)) return;
            if (screen == Screen::Hud) {
                done_ = true;
            } else if (screen == Screen::Pause) {
                if (Tap(Shown(TopBarManager::existing()->btnPause))) ++step_;
            } else if (screen == Screen::Boss || screen == Screen::Pick) {
                // The loop runs over a copy of the list, so a death that removes an enemy from the
                // level's own list cannot upset the iteration.
                if (LevelController* level = LevelController::Existing())
                    for (const auto& enemy : std::vector(level->enemies))
                        if (enemy) enemy->EnemyDie(enemy->transform().GetPosition());
                ++step_;
            } else if (PlayerController* player = PlayerController::existing()) {
                // Only the continue and ad screens get here. Damage equal to the health left is
                // meant to lose the level in one hit, which brings up the continue popup.
                player->PlayerBeingDamage(player->health, BULLET_TYPE::ENEMY);
                ++step_;
            }
            return;
        case 2:
            if (screen == Screen::Pause) {
                done_ = waited > 1.0;  // time has stopped
            } else if (screen == Screen::Boss) {
                const BossRewardPopup* boss = BossRewardPopup::instance();
                done_ = boss && Shown(boss->btnNoThanks) && waited > 1.0;
                // While the popup is up without its button the clock keeps restarting, so the one
                // second counts from the button's appearance and not from the last enemy's death.
                if (boss && !Shown(boss->btnNoThanks)) stepSince_ = engine::Time::unscaledTime();
            } else if (screen == Screen::Pick) {
                // A locked character is offered on the way: declined, the road goes on to the next level.
                if (const UnlockCharacterPopup* unlock = UnlockCharacterPopup::instance())
                    Tap(Shown(unlock->btnClose));
                const OnGamePickItemPopup* pick = OnGamePickItemPopup::instance();
                const bool open = pick && pick->gameObject().IsActiveInHierarchy();
                done_ = open && waited > 2.0;
                // The same restart for this popup: its two seconds begin once it is open, however
                // long the unlock offer before it took.
                if (!open) stepSince_ = engine::Time::unscaledTime();
            } else if (const ContinuePopup* popup = ContinuePopup::instance()) {
                // The continue screen only waits, until the refusal button is shown as well; the
                // ad screen takes the offer after 1.5 s and goes on to step 3.
                if (screen == Screen::Continue) {
                    done_ = Shown(popup->btnNoThank) && waited > 3.0;
                } else if (waited > 1.5 && Tap(Shown(popup->btnContinue))) {
                    ++step_;
                }
            }
            return;
        // Only the ad screen reaches this step, and it stays here until the time is up.
        case 3:  // the video plays
            done_ = waited > 7.0;
            return;
        default:
            AdvanceAtHome(waited);
            return;
    }
}

// Entered with step_ at 1. The console's existence ends the first step, so the number of taps
// needed is not counted here.
void ScreenDirector::AdvanceToConsole(double waited) {
    AdminPopup* console = AdminPopup::instance();
    switch (step_) {
        case 1:  // a tap a frame on the admin target until the console opens
            if (console)
                ++step_;
            else if (const TopBarManager* bar = TopBarManager::existing())
                Tap(Shown(bar->btnAdmin));
            return;
        case 2:  // grown in: the password typed and confirmed
            if (!console || waited < 0.6) return;
            // With no password the cover itself is the final picture, already grown in after the
            // 0.6 s.
            if (adminPassword.empty()) {
                done_ = true;
                return;
            }
            // The text is set again on each frame until the confirm button takes the tap, which
            // does no harm as it replaces the whole field.
            console->tbPass->SetText(adminPassword);
            if (Tap(Shown(console->btnOK))) ++step_;
            return;
        default:
            done_ = waited > 0.5;
            return;
    }
}

void ScreenDirector::AdvanceAtHome(double waited) {
    // This check comes before the home panel is looked up: the fight button leaves the home
    // screen, and a missing panel would otherwise return early every frame and never finish.
    if (screen == Screen::HomeFight && step_ > kHomeSteps) {  // fought: the level waits for its tap
        done_ = GamePanel::LevelWaitsForTap() && waited > 1.0;
        return;
    }
    HomePanel* home = HomePanel::existing();
    const FadePanel* fader = FadePanel::existing();
    // Nothing is tapped while the home scene is still coming or the fader's canvas is active. The
    // clock runs on meanwhile, counted from the hero button's tap, so a slow change of scene may
    // use up the waits below.
    if (!home || !home->shop || (fader && fader->canvas && fader->canvas->IsActiveSelf())) return;
    const auto& characters = GlobalConfig::instance()->characters;
    // The status of the character now on display, read afresh each frame, so the paging below
    // stops as soon as the wanted kind comes up.
    const SHOP_STATUS shown = characters.at(static_cast<size_t>(home->shop->current)).type;
    if (step_ == kHomeSteps) {  // the screen's own taps, one a look
        if (waited < 0.5) return;
        switch (screen) {
            // Pages backwards to an owned character, while the video and lock screens page
            // forwards. step_ stays put during paging, so after the first half second there is one
            // tap per frame.
            case Screen::HomeOwned:
                if (shown != SHOP_STATUS::OPEN)
                    Tap(Shown(home->btnPrevious));
                else
                    ++step_;
                return;
            case Screen::HomeVideo:
            case Screen::HomeLock: {
                const auto wanted = screen == Screen::HomeVideo ? SHOP_STATUS::VIDEO : SHOP_STATUS::LOCK;
                if (shown != wanted)
                    Tap(Shown(home->btnNext));
                else
                    ++step_;
                return;
            }
            case Screen::HomeWeapons:
                if (Tap(Shown(home->btnWeapon))) ++step_;
                return;
            case Screen::HomeFight:
                if (Tap(Shown(home->btnFight))) ++step_;
                return;
            case Screen::Settings:
                if (Tap(Shown(home->btnSetting))) ++step_;
                return;
            case Screen::Exit:
                // A queued key reports no success as a tap does, so the step moves on at once;
                // staying here would press Escape again every frame.
                engine::Input::QueueKeyTap(engine::Key::Escape);
                ++step_;
                return;
            // Both records are written before the button is tapped, so the popup opens on them.
            // Day 9 then shares the tap of day 1, which stores nothing itself and so relies on a
            // run with no gift taken.
            case Screen::DailyDay9:
                // Nine midnights ago the calendar started; yesterday's gift was taken.
                DailyGiftHelper::SetDailyGiftStartDate(
                    CalendarClock::Format(CalendarClock::Now() - std::chrono::days{9}));
                DailyGiftHelper::SetRecivedDailyGift(8);
                [[fallthrough]];
            case Screen::DailyDay1:
                if (Tap(Shown(home->btnDailyGift))) ++step_;
                return;
            case Screen::FreeGift:
                if (Tap(Shown(home->btnFreeGift))) ++step_;
                return;
            case Screen::Shop:
                if (Tap(Shown(home->btnShop))) ++step_;
                return;
            // The plain home screen needs no tap of its own and only has to settle.
            default:
                ++step_;
                return;
        }
    }
    // Settings takes one step more than the others: the sound switch is tapped at kHomeSteps + 1,
    // and the settling time is counted from that tap.
    if (screen == Screen::Settings && step_ == kHomeSteps + 1) {  // one switch off, to show both looks
        const SettingPopup* settings = SettingPopup::instance();
        if (waited > 0.6 && settings && Tap(Shown(settings->btnSound))) ++step_;
        return;
    }
    done_ = waited > SettleSeconds();
}

// Added to the time since the last step change. The daily gift waits a second beyond its plain
// claim's delay, so that both claim buttons are in the picture.
double ScreenDirector::SettleSeconds() const {
    if (screen == Screen::DailyDay1 || screen == Screen::DailyDay9)
        return DailyGiftPopup::kPlainClaimDelay + 1.0;
    return 1.5;  // the money counted up, the fight button swollen
}

}  // namespace game
