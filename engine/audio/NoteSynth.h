// A small synthesiser, so that a game can ship without audio files: a sound is a list of notes, each
// played on one instrument of a table (an oscillator, an envelope, a pitch glide and a low-pass), and the
// notes are mixed into mono samples. One table of instruments serves every sound, the music included.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace engine {

enum class Waveform {
    Sine,
    Triangle,
    Square,
    Saw,
    Noise,  ///< a fresh random level `frequency` times a second: high rates hiss, low ones rumble
};

struct Instrument {
    Waveform wave = Waveform::Sine;
    float gain = 0.3f;
    double attack = 0.005;   ///< seconds from silence to full level
    double decay = 0;        ///< after the attack the level falls as e^(-decay·t); 0 holds it
    double release = 0.01;   ///< seconds of fade at the note's end, so that no note clicks off
    double glide = 1;        ///< the pitch at the note's end over the pitch at its start (0.4: a drum)
    double lowpass = 0;      ///< cut-off (Hz) of a one-pole low-pass; 0 leaves the wave bright
    double detuneCents = 0;  ///< a second oscillator this much sharper, for a wide pad; 0: one voice
};

struct Note {
    int instrument = 0;  ///< index into the instrument table
    double start = 0;    ///< seconds
    double length = 0.1;
    double frequency = 440;  ///< Hz
    float velocity = 1;
};

/// `count` mono samples at `sampleRate` with every note mixed in (not clamped). A note naming no
/// instrument of the table is left out. With `wrap`, a note that rings past the end goes on from the
/// start, so that a loop joins without a seam.
std::vector<float> RenderNotes(std::span<const Instrument> instruments, std::span<const Note> notes,
                               size_t count, int sampleRate, bool wrap);

/// The equal-tempered frequency of a MIDI note number (69 is A4, 440 Hz).
double NoteFrequency(int midiNote);

}  // namespace engine
