// Long-lived run switches next to the catalogue.
#pragma once

#include "game/core/FastSingleton.h"

namespace game {

class GameConfigs : public FastSingleton<GameConfigs> {
public:
    int CountForBoss = 10;
    int CountForPickItem = 3;
    /// The current level is a character trial: winning it returns home instead of completing it.
    bool isTryLevel = false;
};

}  // namespace game
