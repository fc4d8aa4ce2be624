// Plays clips on its object: one main clip (Play, Pause, Stop; with position, loop and pitch) and any
// number of overlapping one-shots (PlayOneShot), all under the source's volume and mute. Sounds follow
// real time, not game time. Disabling or destroying the source stops everything it plays.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
public:
    /// The main clip; changing it takes effect at the next Play.
    std::shared_ptr<AudioClip> clip;
    /// Play the clip whenever the source is enabled (its object activated).
    bool playOnAwake = false;

    float volume() const { return volume_; }
    /// 0..1; applies at once to everything the source plays (one-shots keep their scale).
    void SetVolume(float volume);
    float pitch() const { return pitch_; }
    /// Playback speed, -3..3 (1 normal, 2 an octave up and twice as fast).
    void SetPitch(float pitch);
    bool loop() const { return loop_; }
    void SetLoop(bool loop);
    bool mute() const { return mute_; }
    void SetMute(bool mute);

    /// Position of the main clip, seconds; 0 after Stop or once the clip has ended.
    double time() const;
    /// Seeks the main clip; the next Play continues from there (also while stopped or paused).
    void SetTime(double seconds);
    /// Something of this source is sounding: the main clip or a one-shot, and not paused.
    bool isPlaying() const;

    /// Starts the main clip at time(): where it was paused or seeked to, else from the start (so Play on
    /// a playing source restarts it, while "seek, then Play" plays from the seek). Resumes paused
    /// one-shots too.
    void Play();
    /// Holds everything this source plays at its position.
    void Pause();
    void UnPause();
    /// Stops the main clip and every one-shot; time returns to 0.
    void Stop();
    /// Plays `oneShot` once on top of whatever plays, at volume × volumeScale; one-shots overlap.
    void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Voice {
        VoiceId id = 0;
        float scale = 1;
        bool paused = false;
    };
    float EffectiveVolume(const Voice& v) const;
    /// Forgets voices that ended in the device; the main clip's end rewinds time to 0.
    void Prune() const;

    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
    bool mute_ = false;
    mutable Voice main_;
    mutable std::vector<Voice> oneShots_;
    mutable double stoppedTime_ = 0;
    bool seeked_ = false;  // SetTime since the main clip last started: Play continues instead of restarting
    std::shared_ptr<const AudioClip> mainClip_;
};

}  // namespace engine
