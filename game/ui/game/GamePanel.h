// The heads-up display of a run: the tap-to-play button while a level waits to start and the count of
// enemies left. Until the popups between runs exist, a won level goes straight on to the next one and a
// lost level starts again, both through the scene fader, so that a run carries on.
#pragma once

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/FastSingleton.h"
#include "game/gameplay/GameState.h"
#include "game/gameplay/IGamePanel.h"

namespace game {

class GamePanel : public FastSingleton<GamePanel>, public IGameSubscriber, public IGamePanel {
public:
    /// Seconds between a win and the next level (where the interstitial will be asked for).
    static constexpr float kAfterWinSeconds = 1.5f;
    /// Seconds between a loss and the restart (where the continue popup will open).
    static constexpr float kAfterLossSeconds = 0.5f;

    engine::Ref<engine::Button> btnHowToPlay;  ///< full-screen, shown while the level waits to start
    engine::Ref<engine::Text> txtCountZombie;  ///< enemies still alive

    /// The tap-to-play button's action: starts the run.
    void StartGame();

    void GamePrepare() override;
    void GameStart() override;
    void GameRevival() override;
    void GamePause() override {}
    void GameResume() override {}
    void GameOver() override;
    void GameCompleted() override;

    void UpdateCountZombieText(int count, int arrowTimer = 0) override;
    /// The gun button counts its shots here once it exists.
    void GunFire() override {}

protected:
    void SingletonAwake() override;
    void Start() override;

private:
    void ShowPlayButton(bool shown);
    /// Loads the stage scene of the current stage after `seconds`, then prepares its run.
    engine::Routine LoadStageAfter(float seconds);
};

}  // namespace game
