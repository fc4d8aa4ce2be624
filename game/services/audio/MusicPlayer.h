// The single music track: play, pause and smooth fades, while music is switched on.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/routine/Routine.h"
#include "game/core/FastSingleton.h"

namespace game {

class MusicPlayer : public FastSingleton<MusicPlayer> {
public:
    engine::Ref<engine::AudioSource> audioSource;
    float currVolume = 1;  ///< the volume last set

    /// Starts the track only while music is on; switched off, the wish is kept for MusicSwitched.
    void PlayMusic();
    void PauseMusic();
    /// The music switch changed: off silences the track at once; on resumes it when the game had it
    /// playing (nothing else would start it before the next run).
    void MusicSwitched();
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

private:
    engine::Routine FadeOut(float sec, bool resetPosition);
    engine::Routine FadeIn(float sec);
    engine::Routine Lerp(float from, float to, float sec);
    void StartFade(engine::Routine fade);
    engine::RoutineHandle fade_;
    /// The game asked for the track and has not paused it since.
    bool wanted_ = false;
};

}  // namespace game
