// Short sound effects, played in rotation over four channels, while sound is switched on.
#pragma once

#include <array>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "game/core/FastSingleton.h"

namespace game {

class SoundManager : public FastSingleton<SoundManager> {
public:
    static constexpr int kChannels = 4;
    /// The effects of play beyond the weapons': each is heard where the game does that thing.
    enum class Effect { Step, Alert, Kill, Coin, Win, Lose, Count };
    static constexpr size_t kEffectCount = static_cast<size_t>(Effect::Count);

    int channel = 0;  ///< the channel the next effect uses
    std::shared_ptr<engine::AudioClip> buttonClick;
    std::shared_ptr<engine::AudioClip> shootClip;
    std::shared_ptr<engine::AudioClip> explosionClip;
    std::shared_ptr<engine::AudioClip> fx_sword;
    std::array<engine::Ref<engine::AudioSource>, kChannels> chanels;
    /// An explosion sound started less than a second ago.
    bool cooldownExplosion = false;
    /// By Effect.
    std::array<std::shared_ptr<engine::AudioClip>, kEffectCount> effects;

    void PlayGameButton() { PlaySingleSound(buttonClick); }
    void PlayShoot() { PlaySingleSound(shootClip); }
    /// At most one explosion sound starts per second.
    void PlayExplosion();
    void PlaySwordAttack() { PlaySingleSound(fx_sword); }
    void Play(Effect effect) {
        if (const auto i = static_cast<size_t>(effect); i < kEffectCount) PlaySingleSound(effects[i]);
    }
    /// Plays the effect on the running sound manager; a scene without one (a test's) stays silent.
    static void PlayEffect(Effect effect) {
        if (SoundManager* sound = existing()) sound->Play(effect);
    }
    /// Plays the clip once on the current channel at full volume, then moves to the next channel.
    void PlaySingleSound(const std::shared_ptr<engine::AudioClip>& clip);
    void Stop(int c);
    /// The sound switch changed: switched off, what still rings stops at once.
    void SoundSwitched();
    bool IsPlaying(int c) const;
    /// Every channel, when the application pauses and resumes.
    void Pause();
    void Resume();

protected:
    void OnApplicationPause(bool paused) override { paused ? Pause() : Resume(); }
};

}  // namespace game
