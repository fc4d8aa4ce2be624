// Opening a sound device can take a tenth of a second, longer where there is none to find, and a player
// should see the first frame before that. Until the device is handed over, voices play on the headless
// backend; then each live voice moves to the device where it had got to, under the id its source holds.
#pragma once

#include <map>
#include <memory>

#include "engine/audio/NullAudioBackend.h"

namespace engine {

class LateDeviceBackend : public AudioBackend {
public:
    /// Moves every live voice to `device` and plays on it from then on. A null device (none could be
    /// opened) keeps the headless backend for good. Only the first call counts.
    void Adopt(std::unique_ptr<AudioBackend> device);
    /// The device was handed over (or the wait for one ended without a device).
    bool Settled() const { return settled_; }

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

private:
    AudioBackend& Playing() { return device_ ? *device_ : headless_; }
    const AudioBackend& Playing() const {
        return device_ ? *device_ : static_cast<const AudioBackend&>(headless_);
    }
    /// The voice of the backend playing now that stands for `voice`, 0 when it has none.
    VoiceId Inner(VoiceId voice) const;

    NullAudioBackend headless_;
    std::unique_ptr<AudioBackend> device_;
    bool settled_ = false;
    std::map<VoiceId, VoiceId> inner_;  // the ids sources hold, to the playing backend's
    VoiceId next_ = 1;
};

}  // namespace engine
