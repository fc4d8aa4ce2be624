// A sound: its length, and optionally its samples. Clips are shared (std::shared_ptr) by the sources that
// play them and by the backend's voices, so a clip lives while anything still plays it. The game
// synthesises its clips at start-up, so it ships no audio files.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    /// A clip of known length with no samples (enough for the headless backend).
    static std::shared_ptr<AudioClip> Create(std::string name, double lengthSeconds, int sampleRate = 44100);
    /// A clip from interleaved PCM samples in -1..1; its length follows from the count.
    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<float> samples,
                                                  int sampleRate, int channels = 1);
    /// A mono clip of `seconds` whose sample at time t (seconds) is fn(t), clamped to -1..1. A typical
    /// rate for effects is 22050.
    static std::shared_ptr<AudioClip> Synthesize(std::string name, double seconds,
                                                 const std::function<float(double t)>& fn,
                                                 int sampleRate = 22050);

    const std::string& name() const { return name_; }
    /// Seconds of one play at pitch 1.
    double length() const { return length_; }
    int frequency() const { return sampleRate_; }
    int channels() const { return channels_; }
    /// Interleaved samples in -1..1; empty for a clip made with Create.
    const std::vector<float>& samples() const { return samples_; }

private:
    AudioClip() = default;
    std::string name_;
    double length_ = 0;
    int sampleRate_ = 44100;
    int channels_ = 1;
    std::vector<float> samples_;
};

}  // namespace engine
