/*
 * Turns a level's outcome and figures into text; Line builds its sentence around the word Name
 * gives.
 */
#include "game/bot/LevelResult.h"

#include <cstdio>

namespace game {

const char* LevelResult::Name(Outcome outcome) {
    switch (outcome) {
        case Outcome::Won:
            return "won";
        case Outcome::Lost:
            return "lost";
        case Outcome::TimedOut:
            return "timed out";
    }
    // Reached only by a value outside the three enumerators, so Line still gets a printable word.
    return "?";
}

std::string LevelResult::Line() const {
    char text[200];
    std::snprintf(text, sizeof text, "stage %d level %d: %s in %.1f s, %d %s left; began with %d coins",
                  stage, level, Name(outcome), static_cast<double>(seconds), enemiesLeft,
                  enemiesLeft == 1 ? "enemy" : "enemies", coinsAtStart);
    return text;
}

}  // namespace game
