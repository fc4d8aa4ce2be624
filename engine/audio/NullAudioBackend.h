// The headless sound device: nothing is heard, but every voice keeps its volume, pitch and position,
// advanced by the frame time, and a voice that is not looping ends at its clip's length. So IsPlaying and
// time of a source are truthful in tests, and a test can see what reached the device.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class NullAudioBackend : public AudioBackend {
public:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        float volume = 1;
        float pitch = 1;
        bool loop = false;
        bool paused = false;
        double position = 0;
    };

    VoiceId Start(std::shared_ptr<const AudioClip> clip, const VoiceParams& params) override;
    void Stop(VoiceId voice) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPitch(VoiceId voice, float pitch) override;
    void SetLoop(VoiceId voice, bool loop) override;
    void SetPosition(VoiceId voice, double seconds) override;
    double GetPosition(VoiceId voice) const override;
    bool IsAlive(VoiceId voice) const override;
    void Update(float unscaledDeltaSeconds) override;

    /// The voice's current state, or nullptr once it has ended.
    const Voice* Find(VoiceId voice) const;
    /// Live voices (playing or paused), oldest first.
    std::vector<VoiceId> LiveVoices() const;
    /// How many voices were ever started (a sound that began and ended between two looks still counts).
    int StartedCount() const { return started_; }

private:
    std::map<VoiceId, Voice> voices_;
    VoiceId next_ = 1;
    int started_ = 0;
};

}  // namespace engine
