#include "game/bot/LevelsTour.h"

#include "game/core/DataManager.h"

namespace game {

void LevelsTour::Plan(const std::vector<int>& levelCounts) {
    entries_.clear();
    for (int stage = 0; stage < static_cast<int>(levelCounts.size()); ++stage)
        for (int level = 0; level < levelCounts[stage]; ++level)
            entries_.push_back({stage, level, {}});
    next_ = 0;
}

void LevelsTour::Update() {
    // The tour starts where the boot would: once the stored records are in, before the first stage loads.
    if (hooked_) return;
    DataManager* data = DataManager::existing();
    if (!data) return;
    hooked_ = true;
    data->onLoaded.Add(*this, [this] { PointAt(next_); });
}

void LevelsTour::PointAt(size_t index) {
    if (index >= entries_.size()) return;
    int cleared = 0;
    for (const Entry& e : entries_)
        cleared += e.stage < entries_[index].stage;
    OnGameData& progress = DataManager::instance()->userData.onGameData;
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
    if (result.outcome == LevelResult::Outcome::TimedOut) {
        next_ = entries_.size();
        return;
    }
    if (entry.Won() || static_cast<int>(entry.attempts.size()) >= attemptsPerLevel) {
        ++next_;
        PointAt(next_);
    }
}

}  // namespace game
