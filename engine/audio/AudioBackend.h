// What audio sources ask of the sound device: voices (one playing instance of a clip each) that start,
// pause, stop and change volume, pitch and position. The headless build uses NullAudioBackend; the
// window build adds a mixer-backed one on the same interface. Main thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"

namespace engine {

/// A playing instance; 0 is never a voice.
using VoiceId = uint32_t;

struct VoiceParams {
    float volume = 1;  ///< 0..1, mute already applied
    float pitch = 1;   ///< playback speed; 1 is normal, negative plays backwards
    bool loop = false;
    double start = 0;  ///< seconds into the clip
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    /// Starts a voice playing the clip; returns 0 when it cannot (no clip, no free channel).
    virtual VoiceId Start(std::shared_ptr<const AudioClip> clip, const VoiceParams& params) = 0;
    /// Stops and forgets the voice; unknown ids are ignored.
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetPaused(VoiceId voice, bool paused) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual void SetPitch(VoiceId voice, float pitch) = 0;
    virtual void SetLoop(VoiceId voice, bool loop) = 0;
    /// Seconds into the clip.
    virtual void SetPosition(VoiceId voice, double seconds) = 0;
    /// Seconds into the clip; 0 for a voice that has ended.
    virtual double GetPosition(VoiceId voice) const = 0;
    /// Still playing or paused: not ended, stopped or unknown.
    virtual bool IsAlive(VoiceId voice) const = 0;

    /// Called once per frame with the unscaled frame time (seconds): a device that plays on its own
    /// thread only reaps finished voices here; the headless one advances playback by it.
    virtual void Update(float unscaledDeltaSeconds) = 0;
};

}  // namespace engine
