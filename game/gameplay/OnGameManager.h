// The session manager of a stage scene: places the current level, moves the run through its states,
// tells the subscribers, reports the run and advances the stored progress when a level is won.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "game/core/NSDK_PersistentHumbleSingleton.h"
#include "game/gameplay/GameState.h"
#include "game/services/analytics/EventParams.h"
#include "game/services/logserver/LogManager.h"

namespace game {

class OnGameManager : public NSDK_PersistentHumbleSingleton<OnGameManager> {
public:
    using EventCall = std::function<void(IGameSubscriber&)>;

    std::vector<IGameSubscriber*> gameSubcribers;
    float startTime = 0;         ///< game time of the last start: base of the log server's duration
    EventParams eventParams;     ///< reused parameter set of the analytics events
    float durationPlayTime = 0;  ///< game time of the last start: base of the analytics "time"
    /// The levels of this stage in play order, as template resource paths.
    std::vector<std::string> listLevelTemplates;
    GAME_STATE game_State = GAME_STATE::GAME_COMPLETE;
    bool isLoaded = false;

    void AddSubcriber(IGameSubscriber* s) { gameSubcribers.push_back(s); }
    void RemoveSubcriber(IGameSubscriber* s) { std::erase(gameSubcribers, s); }
    /// Applies the call to every subscriber in registration order; a failure stops the walk and
    /// reaches the caller.
    void CallEvent(const EventCall& call);

    void LoadLevel();
    void SetupDataOnLevel(int curr);
    void GamePrepare();
    void GameStart();
    void GamePause();
    void GameResume();
    void GameRevival();
    void GameOver();
    void GameCompleted();
    /// A level whose map was refused can never be won: the stored progress moves past it as a win would
    /// (without the win's reports), and is saved, so that no later start returns to it.
    void SkipUnplayableLevel();
    /// Back to the first level of the current stage.
    void ResetStage();

    /// Seconds of play since the last start, truncated towards zero, as analytics reports it.
    int PlaySeconds() const;

protected:
    void Start() override { LoadLevel(); }

private:
    /// The stored progress one level on, into the next stage after the last level of this one; saved.
    void AdvanceProgress();
    /// Brings a stored level index outside this stage's list back to the nearest level, with a log line.
    void KeepLevelOnStageInRange();
    void SetStageParams();
    /// The log server's record of this run: the running level, its rounded duration and the outcome.
    void SendLevelLog(PassLevelStatus status) const;
    engine::Routine NotifyPrepareWhenLoaded();
};

}  // namespace game
