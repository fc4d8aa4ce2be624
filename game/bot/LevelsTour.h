// Plays every level of the stage lists in order with the bot: each level from full health, again after a
// loss up to `attemptsPerLevel` times, then the next one. It only chooses which level comes next (it sets
// the stored progress before the run moves on); the levels are played and won as any other.
#pragma once

#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "game/bot/LevelResult.h"

namespace game {

class LevelsTour : public engine::Component {
public:
    struct Entry {
        int stage = 0;
        int level = 0;
        std::vector<LevelResult> attempts;
        bool Won() const { return !attempts.empty() && attempts.back().outcome == LevelResult::Outcome::Won; }
    };

    int attemptsPerLevel = 1;

    /// The levels to play: `levelCounts[s]` levels in stage s, from stage `fromStage`, level `fromLevel` on.
    void Plan(const std::vector<int>& levelCounts, int fromStage = 0, int fromLevel = 0);
    /// Only these levels (stage, level), in this order.
    void Plan(const std::vector<int>& levelCounts, const std::vector<std::pair<int, int>>& levels);
    const std::vector<Entry>& Entries() const { return entries_; }
    bool Finished() const { return next_ >= entries_.size(); }
    /// The bot's result of the level being played; moves the tour on (a level that timed out is left
    /// for the next one through the scene fader, as the run cannot end it by itself).
    void OnResult(const LevelResult& result);

protected:
    void Update() override;

private:
    /// The stored progress points at entry `index`, with full health.
    void PointAt(size_t index);

    std::vector<int> levelCounts_;
    std::vector<Entry> entries_;
    size_t next_ = 0;
    bool hooked_ = false;
};

}  // namespace game
