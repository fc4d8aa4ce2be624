// A sound: its length, and optionally its samples. Clips are shared (std::shared_ptr) by the sources that
// play them and by the backend's voices, so a clip lives while anything still plays it. The game
// synthesises its clips, so it ships no audio files; a synthesised clip knows its length at once but
// makes its samples only when something first asks for them, so a run without a sound device (which
// needs lengths only) never pays for synthesis.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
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
    /// A mono clip of `seconds` whose sample at time t (seconds) is fn(t), clamped to -1..1 (non-finite
    /// values become 0). A typical rate for effects is 22050. fn runs on first use of the samples.
    static std::shared_ptr<AudioClip> Synthesize(std::string name, double seconds,
                                                 std::function<float(double t)> fn, int sampleRate = 22050);
    /// A mono clip of `seconds` whose samples `render` makes on first use, given the sample count it
    /// must fill; the result is clamped and cut or padded to that count like Synthesize's.
    static std::shared_ptr<AudioClip> Deferred(std::string name, double seconds,
                                               std::function<std::vector<float>(size_t count)> render,
                                               int sampleRate = 22050);

    const std::string& name() const { return name_; }
    /// Seconds of one play at pitch 1.
    double length() const { return length_; }
    int frequency() const { return sampleRate_; }
    int channels() const { return channels_; }
    /// Interleaved samples in -1..1; empty for a clip made with Create. The first call on a synthesised
    /// clip renders it (any thread; a second caller meanwhile waits for the same render).
    const std::vector<float>& samples() const;
    /// The samples exist: the clip was not synthesised, or its render has run.
    bool rendered() const { return rendered_.load(std::memory_order_acquire); }

private:
    AudioClip() = default;
    std::string name_;
    double length_ = 0;
    int sampleRate_ = 44100;
    int channels_ = 1;
    mutable std::vector<float> samples_;
    mutable std::function<std::vector<float>()> render_;  // until the first render
    mutable std::once_flag renderOnce_;
    mutable std::atomic<bool> rendered_{true};
};

}  // namespace engine
