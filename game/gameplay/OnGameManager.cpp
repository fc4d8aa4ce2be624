#include "game/gameplay/OnGameManager.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/core/DataManager.h"
#include "game/gameplay/GunsConfig.h"
#include "game/services/analytics/AnalyticHelper.h"

namespace game {

void OnGameManager::CallEvent(const EventCall& call) {
    // A subscriber may register another while being told; the copy keeps the walk well defined.
    auto subscribers = gameSubcribers;
    for (IGameSubscriber* s : subscribers)
        call(*s);
}

void OnGameManager::LoadLevel() {
    isLoaded = false;
    KeepLevelOnStageInRange();
    int curr = DataManager::Progress().CurrentLevelOnStage;
    SetupDataOnLevel(curr);
    if (curr >= 0 && curr < static_cast<int>(listLevelTemplates.size())) {
        engine::GameObject* level = engine::Resources::Instantiate(listLevelTemplates[curr], &transform());
        if (level) {
            level->transform().SetLocalPosition(engine::Vec3::Zero());
            level->transform().SetLocalRotation(engine::Quat::Identity());
        }
    }
    isLoaded = true;
}

void OnGameManager::KeepLevelOnStageInRange() {
    // A record from a build with longer level lists, or edited by hand, may point past this stage's list;
    // its last level is the nearest one that exists.
    OnGameData& p = DataManager::Progress();
    const int count = static_cast<int>(listLevelTemplates.size());
    if (count == 0 || (p.CurrentLevelOnStage >= 0 && p.CurrentLevelOnStage < count)) return;
    const int inRange = p.CurrentLevelOnStage < 0 ? 0 : count - 1;
    engine::Log::Warning("Stored level " + std::to_string(p.CurrentLevelOnStage) + " of stage " +
                         std::to_string(p.CurrentStage) + " is outside its " + std::to_string(count) +
                         " levels; playing level " + std::to_string(inRange));
    p.CurrentLevelOnStage = inRange;
}

void OnGameManager::SetupDataOnLevel(int curr) {
    if (curr != 0) return;
    GunsConfig::ResetToPaidLevels();
    DataManager::Progress().supportPick = -1;
}

void OnGameManager::SetStageParams() {
    eventParams.Clear();
    eventParams.Set("stage", DataManager::Progress().CurrentStage);
    eventParams.Set("level", DataManager::Progress().CurrentLevelOnStage);
}

void OnGameManager::GamePrepare() {
    game_State = GAME_STATE::GAME_PREPARE;
    SetStageParams();
    AnalyticHelper::LogEvent("game_prepare", eventParams);
    StartCoroutine(NotifyPrepareWhenLoaded());
}

engine::Routine OnGameManager::NotifyPrepareWhenLoaded() {
    // The loader's completion action and the scene's first frame can come in either order; even when
    // the level is already placed, the subscribers hear of it on the next frame.
    co_await engine::WaitUntil{[this] { return isLoaded; }};
    CallEvent([](IGameSubscriber& s) { s.GamePrepare(); });
}

void OnGameManager::GameStart() {
    if (game_State == GAME_STATE::GAME_PLAY) return;
    startTime = durationPlayTime = static_cast<float>(engine::Time::time());
    game_State = GAME_STATE::GAME_PLAY;
    CallEvent([](IGameSubscriber& s) { s.GameStart(); });
}

void OnGameManager::GamePause() {
    if (game_State == GAME_STATE::GAME_PAUSE) return;
    game_State = GAME_STATE::GAME_PAUSE;
    CallEvent([](IGameSubscriber& s) { s.GamePause(); });
}

void OnGameManager::GameResume() {
    if (game_State == GAME_STATE::GAME_PLAY) return;
    game_State = GAME_STATE::GAME_PLAY;
    CallEvent([](IGameSubscriber& s) { s.GameResume(); });
}

void OnGameManager::GameRevival() {
    if (game_State == GAME_STATE::GAME_REVIVAL) return;
    game_State = GAME_STATE::GAME_REVIVAL;
    SetStageParams();
    AnalyticHelper::LogEvent("reward_ads_revived", eventParams);
    CallEvent([](IGameSubscriber& s) { s.GameRevival(); });
}

void OnGameManager::SendLevelLog(PassLevelStatus status) const {
    // The server's duration rounds to the nearest second, halves to even.
    const float seconds = static_cast<float>(engine::Time::time()) - startTime;
    LogManager::LogLevel(DataManager::Progress().CurrentLevel, LevelDifficulty::Normal,
                         static_cast<int>(std::nearbyint(seconds)), status);
}

int OnGameManager::PlaySeconds() const {
    return static_cast<int>(static_cast<float>(engine::Time::time()) - durationPlayTime);
}

void OnGameManager::GameOver() {
    if (game_State == GAME_STATE::GAME_COMPLETE || game_State == GAME_STATE::GAME_OVER) return;
    game_State = GAME_STATE::GAME_OVER;
    SendLevelLog(PassLevelStatus::Fail);
    SetStageParams();
    AnalyticHelper::LogEvent("game_over", eventParams);
    eventParams.Set("time", PlaySeconds());
    AnalyticHelper::LogEvent("play_stage", eventParams);
    // A desktop session may end in a crash; each level result is worth keeping at once.
    DataManager::instance()->SaveAllData();
    CallEvent([](IGameSubscriber& s) { s.GameOver(); });
}

void OnGameManager::GameCompleted() {
    SendLevelLog(PassLevelStatus::Pass);
    SetStageParams();
    AnalyticHelper::LogEvent("game_win", eventParams);
    eventParams.Set("time", PlaySeconds());
    AnalyticHelper::LogEvent("play_stage", eventParams);
    AdvanceProgress();
    CallEvent([](IGameSubscriber& s) { s.GameCompleted(); });
}

void OnGameManager::SkipUnplayableLevel() {
    engine::Log::Warning("Level " + std::to_string(DataManager::Progress().CurrentLevel) +
                         " cannot be played; the stored progress moves on to the next level");
    AdvanceProgress();
}

void OnGameManager::AdvanceProgress() {
    OnGameData& p = DataManager::Progress();
    p.CurrentLevel += 1;
    p.CurrentLevelOnStage += 1;
    if (p.CurrentLevel > p.ClearedMaxLevel) p.ClearedMaxLevel = p.CurrentLevel;
    const int levelCount = static_cast<int>(listLevelTemplates.size());
    if (p.CurrentLevelOnStage >= levelCount) {
        DataManager::instance()->userData.isActiveTransformSkill = false;
        p.CurrentStage += 1;
        // A won stage counts as cleared, so that characters asking for cleared stages can be had.
        p.ClearedStage = std::max(p.ClearedStage, p.CurrentStage);
        p.CurrentLevelOnStage = 0;
        p.ClearedLevel += levelCount;
    }
    DataManager::instance()->SaveAllData();
}

void OnGameManager::ResetStage() {
    OnGameData& p = DataManager::Progress();
    p.CurrentLevelOnStage = 0;
    p.CurrentLevel = p.ClearedLevel;
}

}  // namespace game
