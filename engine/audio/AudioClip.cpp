/*
 * Builds clips that are either finished at once or rendered on demand. Synthesize turns its
 * per-sample function into a block renderer and hands it to Deferred, which settles the sample
 * count and length immediately and stores the rendering as a closure. The first samples() call
 * runs that closure under the once flag, keeps the result and drops the closure.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace engine {
namespace {
constexpr int kMaxSampleRate = 192000;
// Ten minutes of mono at the highest rate: anything longer is a mistake in the caller's arithmetic.
constexpr double kMaxSynthSeconds = 600;

// Each factory takes its rate from here, so the divisions by sampleRate_ never meet zero or a
// negative rate.
int SaneRate(int rate, const std::string& name) {
    if (rate > 0 && rate <= kMaxSampleRate) return rate;
    Log::Warning("Audio clip '" + name + "' has sample rate " + std::to_string(rate) + "; using 44100.");
    return 44100;
}
}  // namespace

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, double lengthSeconds, int sampleRate) {
    std::shared_ptr<AudioClip> clip(new AudioClip());
    // The warning needs the name, so the rate is checked before the name is moved into the clip.
    clip->sampleRate_ = SaneRate(sampleRate, name);
    clip->length_ = std::isfinite(lengthSeconds) && lengthSeconds > 0 ? lengthSeconds : 0;
    clip->name_ = std::move(name);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<float> samples,
                                                  int sampleRate, int channels) {
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->sampleRate_ = SaneRate(sampleRate, name);
    clip->channels_ = std::max(1, channels);
    // A trailing partial frame is dropped: 7 stereo samples become 6, which is 3 frames.
    samples.resize(samples.size() - samples.size() % static_cast<size_t>(clip->channels_));  // whole frames
    clip->length_ =
        static_cast<double>(samples.size() / static_cast<size_t>(clip->channels_)) / clip->sampleRate_;
    clip->samples_ = std::move(samples);
    clip->name_ = std::move(name);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Synthesize(std::string name, double seconds,
                                                 std::function<float(double t)> fn, int sampleRate) {
    // Checked before the closure captures it, so fn's times use the corrected rate and Deferred
    // does not warn a second time.
    const int rate = SaneRate(sampleRate, name);
    return Deferred(
        std::move(name), seconds,
        [fn = std::move(fn), rate](size_t count) {
            std::vector<float> samples(count);
            for (size_t i = 0; i < count; ++i)
                samples[i] = fn(static_cast<double>(i) / rate);
            return samples;
        },
        rate);
}

std::shared_ptr<AudioClip> AudioClip::Deferred(std::string name, double seconds,
                                               std::function<std::vector<float>(size_t count)> render,
                                               int sampleRate) {
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->sampleRate_ = SaneRate(sampleRate, name);
    if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
    if (seconds > kMaxSynthSeconds) {
        Log::Warning("Audio clip '" + name + "' asked for " + std::to_string(seconds) + " s; cut to " +
                     std::to_string(kMaxSynthSeconds) + " s.");
        seconds = kMaxSynthSeconds;
    }
    const auto count = static_cast<size_t>(std::llround(seconds * clip->sampleRate_));
    // Length follows the rounded count, not the request: 0.0001 s at 22050 Hz is 2.205, so 2
    // samples and about 0.00009 s.
    clip->length_ = static_cast<double>(count) / clip->sampleRate_;
    clip->name_ = std::move(name);
    clip->render_ = [render = std::move(render), count] {
        std::vector<float> samples = render(count);
        samples.resize(count);
        // Finiteness is tested first because clamp would let NaN through; infinities become
        // silence too, not full level.
        for (float& v : samples)
            v = std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
        return samples;
    };
    clip->rendered_ = false;
    return clip;
}

const std::vector<float>& AudioClip::samples() const {
    if (!rendered()) {
        // If the render throws, the flag stays unset and the next call tries again. rendered_ is
        // stored last, because a thread that sees it true reads samples_ without waiting.
        std::call_once(renderOnce_, [this] {
            samples_ = render_();
            render_ = nullptr;
            rendered_.store(true, std::memory_order_release);
        });
    }
    return samples_;
}

}  // namespace engine
