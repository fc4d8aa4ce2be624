// The game's one source of random draws, seeded once per run (--seed), so that a headless run repeats
// exactly. It lives on a start-up scene object for the whole run; asked for before that, it starts from
// kDefaultSeed.
#pragma once

#include <cstdint>
#include <random>

#include "game/core/FastSingleton.h"

namespace game {

class GameRandom : public FastSingleton<GameRandom> {
public:
    static constexpr uint64_t kDefaultSeed = 1;

    /// Adds the persistent "GameRandom" object, seeded with `seed`, to the scene being built (the start-up
    /// scene); when one already lives, it carries on with its sequence.
    static GameRandom* AddToScene(uint64_t seed);
    /// The next 64 random bits of the run. The sequence of a seed is fixed by the standard (mt19937_64),
    /// so it is the same with every compiler.
    static uint64_t Next() { return instance()->engine_(); }

private:
    std::mt19937_64 engine_{kDefaultSeed};
};

}  // namespace game
