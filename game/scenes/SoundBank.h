// The game's sounds, synthesised at start-up so the game needs no audio files.
#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"

namespace game {

struct SoundBank {
    std::shared_ptr<engine::AudioClip> buttonClick, shoot, explosion, sword, music;

    /// Builds every clip (a few hundred milliseconds of work at most).
    static SoundBank Synthesize();
};

}  // namespace game
