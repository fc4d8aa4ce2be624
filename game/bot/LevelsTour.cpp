/*
 * Walks a list of levels by writing each one into the stored progress and noting the bot's
 * results. Plan fills the list and must run before the records load, since the load callback
 * points the progress at entry next_. From then on OnResult drives it: a result is stored with its
 * entry, and either the same entry stays current or next_ moves on.
 */
#include "game/bot/LevelsTour.h"

#include <string>

#include "game/catalogue/GlobalConfig.h"
#include "game/core/DataManager.h"
#include "game/core/Define.h"
#include "game/gameplay/OnGameManager.h"
#include "game/ui/framework/FadePanel.h"

namespace game {

// fromLevel counts in the first stage only: counts {3, 2} from stage 0, level 1 give (0,1), (0,2),
// (1,0), (1,1).
void LevelsTour::Plan(const std::vector<int>& levelCounts, int fromStage, int fromLevel) {
    levelCounts_ = levelCounts;
    entries_.clear();
    next_ = 0;
    for (int stage = fromStage; stage < static_cast<int>(levelCounts.size()); ++stage)
        for (int level = stage == fromStage ? fromLevel : 0; level < levelCounts[stage]; ++level)
            entries_.push_back({stage, level, {}});
}

void LevelsTour::Plan(const std::vector<int>& levelCounts, const std::vector<std::pair<int, int>>& levels) {
    levelCounts_ = levelCounts;
    entries_.clear();
    next_ = 0;
    for (auto [stage, level] : levels)
        entries_.push_back({stage, level, {}});
}

void LevelsTour::Update() {
    // The tour starts where the boot would: once the stored records are in, before the first stage loads.
    if (hooked_) return;
    DataManager* data = DataManager::existing();
    if (!data) return;
    hooked_ = true;
    data->onLoaded.Add(*this, [this] { PointAt(next_); });
}

// An index past the end leaves the progress as it is. With counts {3, 2}, stage 1, level 1 stores
// ClearedLevel 3 and CurrentLevel 4.
void LevelsTour::PointAt(size_t index) {
    if (index >= entries_.size()) return;
    int cleared = 0;
    for (int stage = 0; stage < entries_[index].stage; ++stage)
        cleared += levelCounts_[stage];
    OnGameData& progress = DataManager::Progress();
    progress.CurrentStage = entries_[index].stage;
    progress.CurrentLevelOnStage = entries_[index].level;
    progress.ClearedLevel = cleared;
    progress.CurrentLevel = cleared + entries_[index].level;
    progress.Health = 0;  // a level of its own: it starts from full health
}

void LevelsTour::OnResult(const LevelResult& result) {
    if (Finished()) return;
    Entry& entry = entries_[next_];
    entry.attempts.push_back(result);
    const bool timedOut = result.outcome == LevelResult::Outcome::TimedOut;
    // With attemptsPerLevel 2, a first loss stays on this entry and a second moves on; a time-out
    // is never retried.
    if (!timedOut && !entry.Won() && static_cast<int>(entry.attempts.size()) < attemptsPerLevel) return;
    ++next_;
    PointAt(next_);
    if (timedOut && !Finished())
        FadePanel::instance()->FadeOutInScene(
            std::string(Define::SCENE_NAME::Game) + std::to_string(GlobalConfig::GetExactlyLevel()),
            [] { OnGameManager::Instance()->GamePrepare(); });
}

}  // namespace game
