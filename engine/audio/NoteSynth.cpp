/*
 * Renders notes by adding each one, sample by sample, into a shared output buffer. RenderNotes
 * skips notes without a valid instrument and passes the rest to Play, which turns seconds into
 * sample counts and rates into per-sample factors, then runs oscillator, low-pass and envelope for
 * each sample. Phase, filter and noise state start afresh for each note, so notes affect one
 * another only through the sum.
 */
#include "engine/audio/NoteSynth.h"

#include <cmath>
#include <cstdint>

namespace engine {
namespace {

constexpr double kTwoPi = 6.283185307179586;

/// Deterministic noise in -1..1 (xorshift), so that every run sounds, and tests, the same.
struct NoiseSource {
    // Must not be 0: xorshift would then yield 0 forever.
    uint32_t state;
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // The top 24 bits run from 0 to 16777215, which the division maps to 0..2 before the shift
        // to -1..1.
        return static_cast<float>(state >> 8) / 8388607.5f - 1.0f;
    }
};

/// One oscillator: a phase in 0..1 advanced by the (gliding) frequency.
struct Oscillator {
    double phase = 0;
    float held = 0;  // the noise level until the phase next wraps

    float Next(Waveform wave, double step, NoiseSource& noise) {
        // The value returned belongs to the phase before the advance, so a note's first sample
        // uses the starting phase.
        const double p = phase;
        phase += step;
        const bool wrapped = phase >= 1;
        if (wrapped) phase -= std::floor(phase);
        switch (wave) {
            case Waveform::Sine:
                return static_cast<float>(std::sin(kTwoPi * p));
            case Waveform::Triangle:
                return static_cast<float>(4 * std::abs(p - 0.5) - 1);
            case Waveform::Square:
                return p < 0.5 ? 1.0f : -1.0f;
            case Waveform::Saw:
                return static_cast<float>(2 * p - 1);
            case Waveform::Noise:
                // A held level of 0 means nothing has been drawn yet, so the first sample gets
                // noise without waiting for a wrap.
                if (wrapped || held == 0) held = noise.Next();
                return held;
        }
        return 0;
    }
};

void Play(const Instrument& in, const Note& note, size_t index, std::vector<float>& out, int rate,
          bool wrap) {
    const size_t count = out.size();
    const auto first = static_cast<long long>(std::llround(note.start * rate));
    const auto length = static_cast<size_t>(std::llround(note.length * rate));
    if (count == 0 || length == 0 || note.frequency <= 0) return;
    // Without wrap, a note starting before 0 is dropped whole, not trimmed.
    if (!wrap && (first < 0 || static_cast<size_t>(first) >= count)) return;

    // At least one sample each, so the envelope never divides by zero.
    const double attack = std::max(1.0, in.attack * rate);
    const double release = std::max(1.0, in.release * rate);
    const double decayPerSample = std::exp(-in.decay / rate);
    // The length-th root: multiplied in once per sample, it reaches the full glide ratio over the
    // note. A glide of 0 or less counts as 1.
    const double glidePerSample = std::pow(in.glide > 0 ? in.glide : 1, 1.0 / static_cast<double>(length));
    const double detune = std::pow(2.0, in.detuneCents / 1200);
    const double lowpass = in.lowpass > 0 ? 1 - std::exp(-kTwoPi * in.lowpass / rate) : 1;
    const bool twoVoices = in.detuneCents != 0;

    // Seeding by note index gives the same noise on each run; the set low bit keeps the state from
    // being 0.
    NoiseSource noise{static_cast<uint32_t>(index * 2654435761u + 0x9e3779b9u) | 1u};
    Oscillator a, b;
    b.phase = 0.25;  // the second voice starts off the first's phase, so the pair does not click in
    double step = note.frequency / rate;
    double decayed = 1;
    float filtered = 0;
    const float gain = in.gain * note.velocity;
    const auto wrapAt = static_cast<long long>(count);
    for (size_t k = 0; k < length; ++k) {
        long long at = first + static_cast<long long>(k);
        if (wrap) {
            at %= wrapAt;
            // The remainder keeps the sign of a negative start: -3 in a buffer of 100 becomes 97.
            if (at < 0) at += wrapAt;
        } else if (at >= wrapAt) {
            break;
        }
        float wave = a.Next(in.wave, step, noise);
        if (twoVoices) wave = 0.5f * (wave + b.Next(in.wave, step * detune, noise));
        filtered += static_cast<float>(lowpass) * (wave - filtered);
        const double remaining = static_cast<double>(length - k);
        // The ramps multiply, so a note shorter than attack plus release never reaches full level.
        // With a release of 4 samples, the last four factors are 1, 0.75, 0.5 and 0.25.
        const double envelope =
            std::min(1.0, static_cast<double>(k) / attack) * decayed * std::min(1.0, remaining / release);
        out[static_cast<size_t>(at)] += gain * static_cast<float>(envelope) * filtered;
        if (static_cast<double>(k) >= attack) decayed *= decayPerSample;
        step *= glidePerSample;
    }
}

}  // namespace

std::vector<float> RenderNotes(std::span<const Instrument> instruments, std::span<const Note> notes,
                               size_t count, int sampleRate, bool wrap) {
    std::vector<float> out(count);
    if (sampleRate <= 0) return out;
    for (size_t i = 0; i < notes.size(); ++i) {
        const Note& note = notes[i];
        if (note.instrument < 0 || static_cast<size_t>(note.instrument) >= instruments.size()) continue;
        Play(instruments[static_cast<size_t>(note.instrument)], note, i, out, sampleRate, wrap);
    }
    return out;
}

double NoteFrequency(int midiNote) {
    // Twelve semitones double the frequency: note 81 gives 880 Hz.
    return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0);
}

}  // namespace engine
