// The heads-up display of a run and the conductor of the road between two runs. It follows the session:
// the tap-to-play button (and, every few levels, the pick-item popup) while a level waits to start, the
// item buttons when play starts, the pause popup, the continue popup after a loss. After a win it asks
// for an interstitial and then chains the end-of-level popups: the boss reward at the end of a stage,
// otherwise the unlock-character popup while a character is locked, otherwise the next level at once.
// Its own buttons: the hero button (home), the add-gun button (one gun charge for a video) and the
// transform button.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/FastSingleton.h"
#include "game/core/OnGameData.h"
#include "game/gameplay/GameState.h"
#include "game/gameplay/IGamePanel.h"
#include "game/services/analytics/EventParams.h"

namespace game {

class LevelCompleteBanner;
class OnGameGunUI;
class OnGameHealthUI;
class OnGameSupportUI;
class OnGameTransformUI;
class OnGamePickItemPopup;

class GamePanel : public FastSingleton<GamePanel>, public IGameSubscriber, public IGamePanel {
public:
    /// Game seconds from a loss to the continue popup.
    static constexpr float kContinueDelay = 0.5f;
    /// Game seconds from a win to the interstitial.
    static constexpr float kInterstitialDelay = 1.5f;
    /// unlockCharacterID while no character is offered.
    static constexpr int kNoUnlock = 100;

    engine::Ref<OnGameHealthUI> healthItemUI;
    engine::Ref<OnGameGunUI> gunItemUI;
    /// The shield or armour picked for the stage; shown only once one was picked.
    engine::Ref<OnGameSupportUI> supportItemUI;
    engine::Ref<engine::Button> btnHowToPlay;  ///< full-screen, shown while the level waits to start
    engine::Ref<engine::Button> btnTransform;  ///< the transform button's own (transformItemUI)
    /// The disguise's item button; shown at a start while the transform skill is on offer.
    engine::Ref<OnGameTransformUI> transformItemUI;
    /// "LEVEL COMPLETE" and the coins the level earned, between the last kill and the road on.
    engine::Ref<LevelCompleteBanner> levelComplete;
    /// The first level's lessons: the cones on its start screen, the disguise over its button.
    engine::Ref<engine::GameObject> coneHint;
    engine::Ref<engine::GameObject> disguiseHint;
    engine::Ref<engine::Button> btnSkin;    ///< to the home scene (hero shop)
    engine::Ref<engine::Button> btnAddGun;  ///< one gun charge for a rewarded video
    engine::Ref<engine::Image> gunImg;      ///< the current gun's picture
    engine::Ref<engine::Text> txtGun;       ///< its charges; the parent is what the grant animates
    engine::Ref<engine::Text> txtCountZombie;
    /// The scene's pick-item popup, inactive until a level offers it.
    engine::Ref<OnGamePickItemPopup> pickItemPopup;
    EventParams eventParams;

    /// The level about to be prepared offers the pick-item popup: every `countForPickItem`-th level of
    /// the run (the 3rd, 6th, ... with the shipped 3).
    static bool OffersPickItem(const OnGameData& progress, int countForPickItem);
    /// A level (the next one, or the same one revived or restarted) waits for its tap on a shown scene:
    /// the tap-to-play button is up and the loading screen gone.
    static bool LevelWaitsForTap();

    /// The tap-to-play button's action.
    void StartGame();
    /// Sets the gun button up anew and shows it.
    void SetupGunUI();
    /// Sets the support button up when a shield or armour is picked for the stage, else hides it.
    void SetupSupportUI();
    /// The heal button shows the stored count again.
    void UpdateItemCountText();

    void GamePrepare() override;
    void GameStart() override;
    void GameRevival() override;
    void GamePause() override;
    void GameResume() override;
    void GameOver() override;
    void GameCompleted() override;

    void UpdateCountZombieText(int count, int arrowTimer = 0) override;
    void GunFire() override;

    void OnButtonSkinClicked();
    void OnAddGunButtonClicked();
    void OnButtonTransformClicked();

protected:
    void SingletonAwake() override;
    void Start() override;

private:
    static void ShowPauseButton(bool shown);
    void ShowPlayButton(bool shown);
    engine::Routine IEShowContinue();
    engine::Routine IEGameComplete();
    /// After the interstitial, or at once without one; runs once per win.
    void OnInterCloseEvent();
    /// Opens popup `name` with `onClose` as its close callback; without that popup `onClose` runs at once,
    /// so that a missing template never ends the road between two levels.
    static void OpenThen(const std::string& name, std::function<void()> onClose);
    void OnRewardVideoCompleteed();

    bool interClosed_ = false;
};

}  // namespace game
