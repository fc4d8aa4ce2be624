// The single music track: play, pause and smooth fades, while music is switched on. The switch holds at
// once, wherever it is flipped: music switched off while it plays falls silent, and goes on where it was
// when switched back on.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/routine/Routine.h"
#include "game/core/FastSingleton.h"

namespace game {

class MusicPlayer : public FastSingleton<MusicPlayer> {
public:
    engine::Ref<engine::AudioSource> audioSource;
    float currVolume = 1;  ///< the volume last set

    /// Starts the track only while music is on.
    void PlayMusic();
    void PauseMusic();
    void SetVolume(float volume);
    float GetVolume() const;
    /// Playback time in seconds; pauses afterwards when andStop, else plays.
    void SetPosition(float position, bool andStop = false);
    float GetPosition() const;
    /// Pitch, capped at 3.
    void SetSpeed(float speed);
    bool IsPlaying() const;
    /// Fades to silence over `sec` (unscaled) seconds, then pauses; optionally rewinds.
    void SmoothPause(float sec, bool resetPosition);
    /// Starts the track and fades it in over `sec` seconds to the last volume (or 1 after a fade-out).
    void SmoothPlay(float sec);

protected:
    void OnDisable() override { fade_ = {}; }
    void Update() override;

private:
    engine::Routine FadeOut(float sec, bool resetPosition);
    engine::Routine FadeIn(float sec);
    engine::Routine Lerp(float from, float to, float sec);
    void StartFade(engine::Routine fade);
    engine::RoutineHandle fade_;
    bool heldBySwitch_ = false;  ///< paused because music was switched off while it played
};

}  // namespace game
