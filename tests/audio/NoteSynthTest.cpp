// The synthesiser behind every sound: a note sounds at its pitch, only over its span, and in a loop a
// note that rings past the end goes on at the start.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/NoteSynth.h"

namespace {

using engine::Instrument;
using engine::Note;
using engine::Waveform;

// Both integer arguments of RenderNotes get this value, so a render is one second long and a time
// in seconds times 8000 is its sample index: 0.25 s is sample 2000.
constexpr int kRate = 8000;

/// Upward zero crossings a second over [from, to).
double Pitch(const std::vector<float>& s, size_t from, size_t to) {
    // 220 crossings in 4000 samples give 220 * 8000 / 4000 = 440. One crossing more or less shifts
    // that by 2 Hz, but by 10 Hz over 800 samples, hence the wider tolerances on short windows.
    int crossings = 0;
    // Starts one past `from` because each step looks back at s[i - 1]; silence counts nothing, as
    // 0 is not below 0.
    for (size_t i = from + 1; i < to; ++i)
        crossings += s[i - 1] < 0 && s[i] >= 0;
    return crossings * static_cast<double>(kRate) / static_cast<double>(to - from);
}

// A sum of squares cannot cancel out, so comparing it with exactly 0 demands silence in the whole
// range.
double Energy(const std::vector<float>& s, size_t from, size_t to) {
    double e = 0;
    for (size_t i = from; i < to; ++i)
        e += static_cast<double>(s[i]) * s[i];
    return e;
}

TEST(NoteSynthTest, ANoteSoundsAtItsPitchOnlyOverItsSpan) {
    const Instrument organ[] = {{Waveform::Sine, 0.5f, 0.001, 0, 0.001}};
    const Note a4[] = {{0, 0.25, 0.5, 440}};  // samples 2000..6000 of 8000
    const std::vector<float> s = engine::RenderNotes(organ, a4, kRate, kRate, false);
    EXPECT_EQ(Energy(s, 0, 2000), 0);
    EXPECT_EQ(Energy(s, 6000, 8000), 0);
    EXPECT_NEAR(Pitch(s, 2000, 6000), 440, 3);
    EXPECT_NEAR(engine::NoteFrequency(69), 440, 1e-9);
    EXPECT_NEAR(engine::NoteFrequency(57), 220, 1e-9);
}

TEST(NoteSynthTest, AGlideEndsAtItsRatioAndANoiseNoteIsTheSameEveryRender) {
    const Instrument kit[] = {{Waveform::Sine, 0.5f, 0.001, 0, 0.001, 0.5}, {Waveform::Noise, 0.5f}};
    const Note drop[] = {{0, 0, 1, 400}};
    const std::vector<float> s = engine::RenderNotes(kit, drop, kRate, kRate, false);
    // The pitch is 400 * 0.5^t, measured against the middle of each window: about 386 Hz at 0.05 s
    // and 207 Hz at 0.95 s.
    EXPECT_NEAR(Pitch(s, 0, 800), 400 * std::pow(0.5, 0.05), 12);
    EXPECT_NEAR(Pitch(s, 7200, 8000), 400 * std::pow(0.5, 0.95), 12);

    const Note hiss[] = {{1, 0, 0.5, kRate}};
    EXPECT_EQ(engine::RenderNotes(kit, hiss, kRate, kRate, false),
              engine::RenderNotes(kit, hiss, kRate, kRate, false));
    // Two silent renders would also compare equal, so the noise must be shown to sound.
    EXPECT_GT(Energy(engine::RenderNotes(kit, hiss, kRate, kRate, false), 0, 4000), 0);
}

TEST(NoteSynthTest, InALoopANoteRingingPastTheEndGoesOnAtTheStart) {
    const Instrument organ[] = {{Waveform::Sine, 0.5f, 0.001, 0, 0.001}};
    // The first note runs from 0.75 s to 1.25 s, so its last 0.25 s wraps onto samples 0..2000.
    const Note late[] = {{0, 0.75, 0.5, 440}, {7, 0, 0.1, 440}};  // the second names no instrument
    const std::vector<float> looped = engine::RenderNotes(organ, late, kRate, kRate, true);
    const std::vector<float> cut = engine::RenderNotes(organ, late, kRate, kRate, false);
    EXPECT_NEAR(Pitch(looped, 0, 2000), 440, 5) << "the last quarter second, at the start";
    EXPECT_EQ(Energy(looped, 2000, 6000), 0);
    EXPECT_EQ(Energy(cut, 0, 6000), 0) << "no wrap, and nothing from the note without an instrument";
}

}  // namespace
