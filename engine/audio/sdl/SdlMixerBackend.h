// The sound device of the window build, through SDL_mixer: four effect channels and one music stream.
//
//   a voice started looping    -> the music stream (one at a time: a new one ends the old). Played by
//                                 our own stream hook, so pitch, seeking and pausing are exact.
//   any other voice            -> a free effect channel; when all four sound, the oldest effect gives
//                                 its channel up. Pitch and start offset are baked into the samples
//                                 when the voice starts; a later pitch, loop or position change
//                                 restarts the voice from where it is.
//
// Clips are converted once (per pitch) to the device's format: 44.1 kHz, 16-bit stereo. Main thread
// only; the stream hook runs on SDL's audio thread and shares only the music state, under a lock.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine {

class SdlMixerBackend : public AudioBackend {
public:
    static constexpr int kEffectChannels = 4;
    static constexpr int kRate = 44100;

    /// Opens the default sound device; nullptr with `error` when there is none (the caller keeps the
    /// headless backend, so the game still runs, silent).
    static std::unique_ptr<SdlMixerBackend> Open(std::string& error);
    ~SdlMixerBackend() override;
    SdlMixerBackend(const SdlMixerBackend&) = delete;
    SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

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

    /// The effect channel a voice plays on; -1 for the music stream or an unknown voice.
    int ChannelOf(VoiceId voice) const;
    /// The voice on the music stream, or 0.
    VoiceId MusicVoice() const;

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        int channel = -1;  // -1: the music stream
        float volume = 1, pitch = 1;
        bool loop = false, paused = false;
        double position = 0;  // seconds into the clip (effects: advanced by Update)
        Mix_Chunk* chunk = nullptr;
        uint64_t started = 0;
    };
    struct Converted {
        std::shared_ptr<const AudioClip> clip;  // keeps the key's address from being reused
        float pitch;
        std::vector<int16_t> frames;  // interleaved stereo at kRate
    };
    struct Music {
        std::shared_ptr<const AudioClip> clip;
        double frame = 0;  // in the clip's own frames
        float volume = 1, pitch = 1;
        bool loop = true, paused = false, ended = false;
    };

    SdlMixerBackend() = default;
    static void MixMusic(void* self, unsigned char* stream, int bytes);
    void Fill(int16_t* out, int frames);

    const Converted& Convert(const std::shared_ptr<const AudioClip>& clip, float pitch);
    /// (Re)starts an effect voice on its channel from its position.
    bool PlayEffect(Voice& v);
    void Release(Voice& v);
    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;

    std::map<VoiceId, Voice> voices_;
    std::vector<Converted> converted_;
    VoiceId next_ = 1;
    uint64_t starts_ = 0;
    VoiceId channelOwner_[kEffectChannels] = {};
    VoiceId musicVoice_ = 0;
    mutable std::mutex musicLock_;
    Music music_;
};

}  // namespace engine
