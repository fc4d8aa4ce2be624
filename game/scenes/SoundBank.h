// The game's sounds, synthesised at start-up so the game needs no audio files.
#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"

namespace game {

struct SoundBank {
    /// `coin` is the pickup chime, for the level's coins.
    std::shared_ptr<engine::AudioClip> buttonClick, shoot, explosion, sword, coin, music;

    /// Builds every clip (a few hundred milliseconds of work at most).
    static SoundBank Synthesize();
};

}  // namespace game
