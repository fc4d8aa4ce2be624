// The game's sounds: one table of instruments, the notes of each effect and the music's patterns,
// composed at start-up so that the game needs no audio files. Composing only describes the clips; each
// renders its samples when a sound device first needs them (never, in a run without one).
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "game/services/audio/SoundManager.h"

namespace game {

struct SoundBank {
    std::shared_ptr<engine::AudioClip> buttonClick, shoot, explosion, sword;
    /// By SoundManager::Effect.
    std::array<std::shared_ptr<engine::AudioClip>, SoundManager::kEffectCount> effects;
    /// The loop under play: a bass line, chords and a beat.
    std::shared_ptr<engine::AudioClip> music;

    /// Every clip described, none rendered.
    static SoundBank Compose();
    /// Every clip, the music first (it is the first heard, and the longest to render).
    std::vector<std::shared_ptr<engine::AudioClip>> All() const;
};

}  // namespace game
