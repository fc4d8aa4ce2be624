// The bot's side of the game executable: its flags, and the session in which it plays a run.
//   --autoplay        the bot plays on from the stored progress (every level's worth of results)
//   --levels N        ... and stops after N level results, once the road after the last has been travelled
//   --all-levels      the bot plays every shipped level in order and reports which it won
//   --from S:L        ... starting at stage S, level L
//   --bot-trace       the bot writes what it sees and plans to the debug log
#pragma once

#include <optional>
#include <ostream>
#include <vector>

struct BotOptions {
    bool autoplay = false;
    bool allLevels = false;
    std::optional<int> levels;         ///< stop after this many level results (and the road after the last)
    bool trace = false;                ///< --bot-trace: the bot writes what it sees to the debug log
    int fromStage = 0, fromLevel = 0;  ///< --from S:L: the tour of all levels starts there

    bool Wanted() const { return autoplay || allLevels; }
    /// Takes the bot's flags out of argv (what is left is the game's command line); nullopt after
    /// printing what is wrong to `err`.
    static std::optional<BotOptions> Take(int& argc, char** argv, std::ostream& err);
    /// Whether --from names a shipped level of `levelCounts` (the levels of each stage); false after
    /// printing what is wrong to `err`.
    bool FromIsShipped(const std::vector<int>& levelCounts, std::ostream& err) const;
    static void PrintUsage(std::ostream& out);
};

namespace game {
class BotPilot;
class BotScreens;
class LevelsTour;
}  // namespace game

/// The bot at the controls of a run, headless or in the window: it prints a line per level result and,
/// on a terminal, the level in play. Made once the engine is up; the frame loop asks Done() before each
/// frame.
class BotSession {
public:
    /// `levelCounts[s]` is the number of levels of stage s.
    BotSession(const BotOptions& options, const std::vector<int>& levelCounts);
    /// The bot did what it was asked, gave up, or ran out of game time.
    bool Done() const;
    /// After each frame: its answers to the screens, and the progress line.
    void AfterFrame(long frame);
    /// Prints the summary; returns the exit status: 0 when the bot finished what it was asked, 1 when a
    /// level timed out or (all levels) one was lost.
    int Finish();

private:
    bool terminal_ = false;
    game::BotPilot* pilot_ = nullptr;
    game::LevelsTour* tour_ = nullptr;
    const game::BotScreens* screens_ = nullptr;
    size_t printedTaps_ = 0;
    int wanted_ = 0;
    double limit_ = 0;
};
