/*
 * Drives the in-game screen as a level moves from waiting to play, pause, loss or win. Start
 * subscribes the panel to the session, and the Game... methods each set the buttons, music and
 * popups for one state. A tap on the play button goes to the session, not straight to the panel's
 * own GameStart. After a win the path is banner, interstitial, then OnInterCloseEvent, which picks
 * one popup or loads the next level.
 */
#include "game/ui/game/GamePanel.h"

#include "engine/core/TransformTweens.h"
#include "game/catalogue/GameConfigs.h"
#include "game/catalogue/GlobalConfig.h"
#include "game/core/DataManager.h"
#include "game/core/Define.h"
#include "game/gameplay/GunsConfig.h"
#include "game/gameplay/OnGameManager.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/TransformItem.h"
#include "game/services/analytics/AnalyticHelper.h"
#include "game/services/audio/MusicPlayer.h"
#include "game/services/audio/SoundManager.h"
#include "game/ui/framework/FadePanel.h"
#include "game/ui/framework/UIHelper.h"
#include "game/ui/game/ArrowPanel.h"
#include "game/ui/game/ChapterUI.h"
#include "game/ui/game/GameSceneLoader.h"
#include "game/ui/game/Interstitial.h"
#include "game/ui/game/LevelCompleteBanner.h"
#include "game/ui/game/OnGameGunUI.h"
#include "game/ui/game/OnGameHealthUI.h"
#include "game/ui/game/OnGamePickItemPopup.h"
#include "game/ui/game/OnGameSupportUI.h"
#include "game/ui/game/OnGameTransformUI.h"
#include "game/ui/game/RewardedVideo.h"
#include "game/ui/game/TopBarManager.h"

namespace game {
namespace {

void ShowButton(const engine::Ref<engine::Button>& button, bool shown) {
    if (button) button->gameObject().SetActive(shown);
}

}  // namespace

// Levels count from 0, so with a setting of 5 the offer comes at CurrentLevel 4, 9 and 14. A
// setting of 0 or less turns the offer off and also keeps the remainder from dividing by zero.
bool GamePanel::OffersPickItem(const OnGameData& progress, int countForPickItem) {
    return countForPickItem > 0 && (progress.CurrentLevel + 1) % countForPickItem == 0;
}

// True only when a tap would really reach the play button: the session is preparing or reviving,
// the button is active along with its parents, and no fade canvas covers it. A missing session or
// panel means false; a missing fader simply counts as not covering.
bool GamePanel::LevelWaitsForTap() {
    const OnGameManager* session = OnGameManager::Existing();
    const GamePanel* panel = existing();
    const FadePanel* fader = FadePanel::existing();
    return session &&
           (session->game_State == GAME_STATE::GAME_PREPARE ||
            session->game_State == GAME_STATE::GAME_REVIVAL) &&
           panel && panel->btnHowToPlay && panel->btnHowToPlay->gameObject().IsActiveInHierarchy() &&
           !(fader && fader->canvas && fader->canvas->IsActiveSelf());
}

void GamePanel::SingletonAwake() {
    if (btnHowToPlay) btnHowToPlay->onClick.AddListener([this] { StartGame(); });
    if (btnSkin) btnSkin->onClick.AddListener([this] { OnButtonSkinClicked(); });
    if (btnAddGun) btnAddGun->onClick.AddListener([this] { OnAddGunButtonClicked(); });
    if (btnTransform) btnTransform->onClick.AddListener([this] { OnButtonTransformClicked(); });
    // Stays hidden until GameStart has checked whether a disguise is on offer.
    ShowButton(btnTransform, false);
    GunItem& gun = GunsConfig::instance()->GetCurrentGun();
    if (txtGun) txtGun->text = std::to_string(gun.GetCount());
    if (gunImg) gunImg->sprite = gun.GetPreview();
}

void GamePanel::Start() {
    if (OnGameManager* session = OnGameManager::Instance()) session->AddSubcriber(this);
}

// Only asks the session to start; this panel's GameStart does the screen's share.
void GamePanel::StartGame() {
    if (OnGameManager* session = OnGameManager::Instance()) session->GameStart();
}

void GamePanel::ShowPauseButton(bool shown) {
    TopBarManager::instance()->ActivePauseButton(shown);
}

void GamePanel::ShowPlayButton(bool shown) {
    ShowButton(btnHowToPlay, shown);
}

void GamePanel::SetupGunUI() {
    if (!gunItemUI) return;
    // Shown first: a button that wakes after its set-up would clean it away again.
    gunItemUI->gameObject().SetActive(true);
    gunItemUI->Setup();
}

void GamePanel::SetupSupportUI() {
    if (!supportItemUI) return;
    // Only a shield or an armour leaves charges to use in play; money and heal picks apply at once.
    const int pick = DataManager::Progress().supportPick;
    // The range test has to come first: it stops a pick of -1, or one past the end of the list,
    // from being used as an index.
    const auto& items = GlobalConfig::instance()->supportItems;
    const bool usable = pick >= 0 && pick < static_cast<int>(items.size()) &&
                        (items[pick].type == SUPPORT_TYPE::SHIELD || items[pick].type == SUPPORT_TYPE::ARMOR);
    supportItemUI->gameObject().SetActive(usable);
    if (usable) supportItemUI->Setup();
}

void GamePanel::UpdateItemCountText() {
    if (healthItemUI) healthItemUI->UpdateHealCountText();
}

// Brings the screen back to its waiting state, whatever the last level left: pause button,
// direction arrow and win banner off, play button on, stage bar rebuilt from the current progress.
void GamePanel::GamePrepare() {
    ShowPauseButton(false);
    if (ArrowPanel* arrow = ArrowPanel::instance(); arrow->directionArrow)
        arrow->directionArrow->SetActive(false);
    ChapterUI* chapter = ChapterUI::instance();
    chapter->DisableUI();
    ShowPlayButton(true);
    // The hints teach the very first level; a tester's jump to another one (a boss's entrance, say)
    // keeps the count of levels played at 0 but needs no lesson over its own banner.
    const OnGameData& progress = DataManager::Progress();
    // All three counters must be 0, since CurrentLevel alone can be 0 on a later stage.
    const bool firstLevel =
        progress.CurrentLevel == 0 && progress.CurrentStage == 0 && progress.CurrentLevelOnStage == 0;
    if (coneHint) coneHint->SetActive(firstLevel);
    if (disguiseHint) disguiseHint->SetActive(firstLevel);
    if (levelComplete) {
        levelComplete->Hide();
        levelComplete->Arm(DataManager::instance()->userData.Currency);
    }
    chapter->SetupStage();
    MusicPlayer::instance()->PlayMusic();
    FadePanel::instance()->ActiveScene();
    if (pickItemPopup && OffersPickItem(DataManager::Progress(), GameConfigs::instance()->CountForPickItem))
        pickItemPopup->gameObject().SetActive(true);
}

// Swaps the waiting screen for the playing one. The item buttons are set up here rather than in
// GamePrepare, so they reflect what the player holds when play begins.
void GamePanel::GameStart() {
    ShowPlayButton(false);
    ShowPauseButton(true);
    ArrowPanel::instance()->DeactiveDirectionArrow(0);
    ChapterUI::instance()->Hide();
    SetupGunUI();
    if (healthItemUI) healthItemUI->Setup();
    SetupSupportUI();
    // The first two stages give one free disguise a run; the button offers it until it is used.
    TransformItem transform(GlobalConfig::instance()->transformSkill);
    // Both halves matter: a charge must be left, and the skill must not be marked as used.
    // OnButtonTransformClicked sets that mark, so the button stays away on later starts for as
    // long as the mark is set.
    const bool offerTransform =
        transform.GetCount() > 0 && !DataManager::instance()->userData.isActiveTransformSkill;
    ShowButton(btnTransform, offerTransform);
    if (offerTransform && transformItemUI) transformItemUI->Setup();
}

// The level waits for a tap again, a state LevelWaitsForTap accepts as well. The pause button is
// left alone here and comes back with GameStart.
void GamePanel::GameRevival() {
    ShowPlayButton(true);
    MusicPlayer::instance()->PlayMusic();
}

void GamePanel::GamePause() {
    ShowPauseButton(false);
    UIHelper::ShowPopUp("PausePopup");
    MusicPlayer::instance()->PauseMusic();
}

void GamePanel::GameResume() {
    MusicPlayer::instance()->PlayMusic();
    ShowPauseButton(true);
}

void GamePanel::GameOver() {
    ShowPauseButton(false);
    MusicPlayer::instance()->PauseMusic();
    SoundManager::PlayEffect(SoundManager::Effect::Lose);
    StartCoroutine(IEShowContinue());
}

// The loss is left on screen for kContinueDelay seconds before the popup covers it.
engine::Routine GamePanel::IEShowContinue() {
    co_await engine::WaitForSeconds{kContinueDelay};
    UIHelper::ShowPopUp("ContinuePopup");
}

void GamePanel::GameCompleted() {
    ShowPauseButton(false);
    MusicPlayer::instance()->PauseMusic();
    SoundManager::PlayEffect(SoundManager::Effect::Win);
    // Requested at the moment of the win, so the wait in IEGameComplete gives the ad time to get
    // ready.
    Interstitial::Request();
    if (levelComplete) levelComplete->Show();
    StartCoroutine(IEGameComplete());
}

engine::Routine GamePanel::IEGameComplete() {
    co_await engine::WaitForSeconds{kInterstitialDelay};
    if (levelComplete) levelComplete->Hide();  // its moment is over: what follows has the screen
    // Cleared before Show, not after: if the answer came while Show was still running, a later
    // reset would wipe it and let a second answer through.
    interClosed_ = false;
    const engine::Ref<GamePanel> self = this;
    Interstitial::Show("game_completed", DataManager::Progress().CurrentLevel, [self] {
        if (self) self->OnInterCloseEvent();
    });
}

// Chooses what follows a win. A cleared stage leads to the reward, then the rating popup or, if
// that does not open, the next load. Otherwise the next locked character is shown, if there is
// one, and then the level loads.
void GamePanel::OnInterCloseEvent() {
    // One road per win, whatever the ad network reports after the first answer.
    if (interClosed_) return;
    interClosed_ = true;
    GlobalConfig* config = GlobalConfig::instance();
    config->unlockCharacterID = kNoUnlock;
    // Read as "a stage was just finished", which relies on progress having already moved on to the
    // first level of the next stage.
    if (DataManager::Progress().CurrentLevelOnStage == 0) {
        // The rating popup goes on to the next stage by itself.
        OpenThen("BossRewardPopup", [] {
            if (!UIHelper::ShowPopUp("RateUsPopup")) GameSceneLoader::LoadCurrentStage();
        });
        return;
    }
    const auto& characters = config->characters;
    // Takes the first character that is not open: if 0 and 1 are open and 2 and 3 are not, the id
    // becomes 2. If all are open the id stays kNoUnlock, which must not be below the list's size
    // for the plain load to be chosen.
    for (size_t i = 0; i < characters.size(); ++i)
        if (characters[i].type != SHOP_STATUS::OPEN) {
            config->unlockCharacterID = static_cast<int>(i);
            break;
        }
    if (config->unlockCharacterID < static_cast<int>(characters.size()))
        OpenThen("UnlockCharacterPopup", [] { GameSceneLoader::LoadCurrentStage(); });
    else
        GameSceneLoader::LoadCurrentStage();
}

// Runs `onClose` at once when the popup cannot be shown, so the player is not left on a finished
// level. The function is passed on by copy, not moved, because this fallback still needs it.
void GamePanel::OpenThen(const std::string& name, std::function<void()> onClose) {
    if (!UIHelper::ShowPopUp<PopupBase>(name, nullptr, onClose)) onClose();
}

void GamePanel::UpdateCountZombieText(int count, int arrowTimer) {
    if (txtCountZombie) txtCountZombie->text = std::to_string(count);
    ArrowPanel::instance()->DeactiveDirectionArrow(arrowTimer);
}

void GamePanel::GunFire() {
    if (gunItemUI) gunItemUI->GunFire();
}

void GamePanel::OnButtonSkinClicked() {
    // The panel is gone with its scene when the home scene has loaded: the report keeps its own values.
    FadePanel::instance()->FadeOutInScene(std::string(Define::SCENE_NAME::Home), [] {
        EventParams params;
        const OnGameData& progress = DataManager::Progress();
        params.Set("stage", progress.CurrentStage);
        params.Set("level", progress.CurrentLevelOnStage);
        AnalyticHelper::LogEvent("click_btn_heroes", params);
    });
}

void GamePanel::OnAddGunButtonClicked() {
    const engine::Ref<GamePanel> self = this;
    RewardedVideo::Show("game_add_gun", [self] {
        if (self) self->OnRewardVideoCompleteed();
    });
}

// Adds one charge to the current gun and shows it in steps: the counter swells, its number changes
// at the peak, it shrinks back, and then the gun button is set up again.
void GamePanel::OnRewardVideoCompleteed() {
    GunItem& gun = GunsConfig::instance()->GetCurrentGun();
    const engine::Ref<GamePanel> self = this;
    gun.Add(
        [self](bool) {
            if (!self || !self->txtGun) return;
            // Scales the counter's parent, so whatever sits beside the number swells with it; a
            // text without a parent is scaled by itself.
            engine::Transform* holder = self->txtGun->transform().GetParent();
            if (!holder) holder = &self->txtGun->transform();
            // Each step goes on however the last one ended: an enemy's death stops every tween.
            engine::DOScale(*holder, {1.7f, 1.7f, 1.7f}, 0.3f)
                .SetEase(engine::Ease::InOutBack)
                .OnKill([self, holder] {
                    if (!self) return;
                    // The count is read again here instead of being carried along, so a shot or
                    // another charge during the 0.3 s swell is included.
                    self->txtGun->text = std::to_string(GunsConfig::instance()->GetCurrentGun().GetCount());
                    engine::DOScale(*holder, engine::Vec3::One(), 0.2f)
                        .SetEase(engine::Ease::InOutBack)
                        .OnKill([] {
                            if (GamePanel* panel = GamePanel::existing()) panel->SetupGunUI();
                        });
                });
        },
        1);
}

// The mark is set and the button hidden even when there is no player to transform, so one tap uses
// up the offer either way.
void GamePanel::OnButtonTransformClicked() {
    DataManager::instance()->userData.isActiveTransformSkill = true;
    if (PlayerController* player = PlayerController::existing()) player->ActiveTransforms();
    ShowButton(btnTransform, false);
}

}  // namespace game
