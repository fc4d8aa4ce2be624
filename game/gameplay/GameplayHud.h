// Finds the interface parts gameplay reports to (the game panel, the top bar, the health column): they
// sit above gameplay and implement its small interfaces, so gameplay looks them up in the loaded scenes
// when it has something to say. None there (a test, a level shown without its interface): nothing is said.
#pragma once

#include "engine/core/Engine.h"

namespace game {

class GameplayHud {
public:
    /// The live component implementing interface I, or nullptr.
    template <class I>
    static I* Find() {
        return engine::FindObjectOfType<I>();
    }
};

}  // namespace game
