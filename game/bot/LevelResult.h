// How one level went for the bot.
#pragma once

#include <string>

namespace game {

struct LevelResult {
    enum class Outcome { Won, Lost, TimedOut };
    int stage = 0;  ///< 0-based stage
    int level = 0;  ///< 0-based level within the stage
    Outcome outcome = Outcome::Won;
    float seconds = 0;     ///< game time from the start of play to the result
    int enemiesLeft = 0;   ///< alive when the level ended
    int coinsAtStart = 0;  ///< coins held when play began: what the levels before paid, less what was bought

    /// "won", "lost" or "timed out".
    static const char* Name(Outcome outcome);
    /// "stage 0 level 2: won in 31.4 s, 0 enemies left; began with 120 coins".
    std::string Line() const;
};

}  // namespace game
