#include "game/scenes/SoundBank.h"

#include <span>

#include "engine/audio/NoteSynth.h"

namespace game {
namespace {

using engine::Instrument;
using engine::Note;
using engine::Waveform;

constexpr int kRate = 22050;
constexpr double kWhite = kRate;  // a noise "frequency" of one fresh level per sample

// The instruments every sound is played on.
enum Voice : int { Pad, Bass, Kick, Rim, Hat, Pluck, Blip, Thump, Grit, Swish, Rumble, Horn };
constexpr Instrument kInstruments[] = {
    // wave, gain, attack (s), decay (/s), release (s), glide, low-pass (Hz), detune (cents)
    {Waveform::Saw, 0.06f, 0.35, 0, 0.45, 1, 900, 9},        // Pad: slow, dark, a little wide
    {Waveform::Triangle, 0.42f, 0.008, 3, 0.03, 1, 500, 0},  // Bass
    {Waveform::Sine, 0.55f, 0.002, 9, 0.03, 0.35, 0, 0},     // Kick: a sine that drops
    {Waveform::Noise, 0.32f, 0.001, 35, 0.02, 1, 1200, 0},   // Rim: a short, dull knock
    {Waveform::Noise, 0.11f, 0.001, 70, 0.01, 1, 0, 0},      // Hat: a tick of hiss
    {Waveform::Sine, 0.16f, 0.003, 5, 0.05, 1, 0, 0},        // Pluck: the music's few high notes
    {Waveform::Sine, 0.5f, 0.001, 60, 0.005, 1, 0, 0},       // Blip: the interface click
    {Waveform::Sine, 0.6f, 0.002, 14, 0.02, 0.4, 0, 0},      // Thump: bodies, steps, impacts
    {Waveform::Noise, 0.5f, 0.001, 22, 0.02, 1, 5000, 0},    // Grit: the crack of a shot or a blow
    {Waveform::Noise, 0.35f, 0.02, 10, 0.03, 3, 0, 0},       // Swish: noise rising in pitch, a blade
    {Waveform::Noise, 0.8f, 0.005, 5, 0.05, 0.6, 700, 0},    // Rumble
    {Waveform::Square, 0.2f, 0.005, 2, 0.04, 1, 1800, 6},    // Horn: stings
};

double Hz(int midi) {
    return engine::NoteFrequency(midi);
}

struct Cue {
    const char* name;
    double seconds;
    std::vector<Note> notes;
};

std::shared_ptr<engine::AudioClip> Clip(const Cue& cue, bool loop) {
    return engine::AudioClip::Deferred(
        cue.name, cue.seconds,
        [notes = cue.notes, loop](size_t count) {
            return engine::RenderNotes(kInstruments, notes, count, kRate, loop);
        },
        kRate);
}

// --- the music: four bars in A minor at a sneaking 96 beats a minute ---

constexpr double kSixteenth = 60.0 / 96 / 4;
constexpr int kStepsPerBar = 16;

/// Each bar's chord (MIDI notes, mid register) over its bass root: i - VI - iv - V.
struct Bar {
    int chord[3];
    int bassRoot;
};
constexpr Bar kBars[] = {
    {{57, 60, 64}, 33},  // A minor over A1
    {{53, 57, 60}, 29},  // F major over F1
    {{50, 53, 57}, 38},  // D minor over D2
    {{52, 56, 59}, 28},  // E major over E1: the leading tone pulls back to the top
};

/// The bass line of every bar, on the bar's root: step, length in steps, interval above the root.
struct BassHit {
    int step, steps, interval;
};
constexpr BassHit kBassLine[] = {{0, 3, 0}, {3, 2, 0}, {6, 2, 12}, {8, 3, 0}, {11, 2, 7}, {14, 2, 0}};

/// The beat, one row a drum: 'x' a hit, 'o' a soft one, '.' a rest, one character a sixteenth.
struct DrumRow {
    Voice voice;
    const char* steps;
    double length;
    double frequency;
};
constexpr DrumRow kBeat[] = {
    {Kick, "x.......x.......", 0.3, 120},
    {Rim, "....x.......x...", 0.12, 9000},
    {Hat, "..x...x...x...xo", 0.05, kWhite},
};

/// A few high notes over the chords, sparse enough to leave room: bar, step, MIDI note.
struct MotifNote {
    int bar, step, midi;
};
constexpr MotifNote kMotif[] = {{0, 6, 76},  {0, 10, 72}, {1, 6, 77}, {2, 6, 74},
                                {2, 10, 69}, {3, 6, 71},  {3, 10, 68}};

Cue Music() {
    Cue cue{"music", std::size(kBars) * kStepsPerBar * kSixteenth, {}};
    auto at = [](int bar, int step) { return (bar * kStepsPerBar + step) * kSixteenth; };
    for (int b = 0; b < static_cast<int>(std::size(kBars)); ++b) {
        const Bar& bar = kBars[b];
        for (int midi : bar.chord)
            cue.notes.push_back({Pad, at(b, 0), kStepsPerBar * kSixteenth, Hz(midi), 1});
        for (const BassHit& hit : kBassLine)  // a little short of the full length: the line stays taut
            cue.notes.push_back(
                {Bass, at(b, hit.step), hit.steps * kSixteenth * 0.8, Hz(bar.bassRoot + hit.interval), 1});
        for (const DrumRow& row : kBeat)
            for (int s = 0; s < kStepsPerBar && row.steps[s]; ++s)
                if (row.steps[s] != '.')
                    cue.notes.push_back(
                        {row.voice, at(b, s), row.length, row.frequency, row.steps[s] == 'x' ? 1.0f : 0.5f});
    }
    for (const MotifNote& m : kMotif)
        cue.notes.push_back({Pluck, at(m.bar, m.step), 4 * kSixteenth, Hz(m.midi), 1});
    return cue;
}

// --- the effects ---

const Cue kClick{"button_click", 0.06, {{Blip, 0, 0.06, 1200}}};
const Cue kShoot{"shoot", 0.18, {{Grit, 0, 0.18, kWhite}, {Thump, 0, 0.12, 160, 0.5f}}};
const Cue kExplosion{"explosion", 0.7, {{Rumble, 0, 0.7, 2500}, {Thump, 0, 0.35, 90, 0.5f}}};
const Cue kSword{"fx_sword", 0.25, {{Swish, 0, 0.25, 2000}}};

struct EffectCue {
    SoundManager::Effect effect;
    Cue cue;
};
const EffectCue kEffects[] = {
    // A soft heel: low and short, under the music.
    {SoundManager::Effect::Step,
     {"step", 0.07, {{Thump, 0, 0.06, 95, 0.3f}, {Grit, 0, 0.025, kWhite, 0.1f}}}},
    // A guard has seen you: a snap, then a rising tritone.
    {SoundManager::Effect::Alert,
     {"alert",
      0.45,
      {{Rim, 0, 0.05, 9000},
       {Horn, 0, 0.09, Hz(76)},
       {Horn, 0.09, 0.34, Hz(82)},
       {Horn, 0.09, 0.34, Hz(88)}}}},
    // A body drops: a deep falling thud under a crack.
    {SoundManager::Effect::Kill,
     {"kill",
      0.35,
      {{Thump, 0, 0.32, 140, 0.85f}, {Grit, 0, 0.12, kWhite, 0.6f}, {Rumble, 0, 0.2, 1500, 0.4f}}}},
    // Two bright notes a fourth apart (B5, E6).
    {SoundManager::Effect::Coin,
     {"coin", 0.22, {{Pluck, 0, 0.07, Hz(83), 2}, {Pluck, 0.07, 0.15, Hz(88), 2}}}},
    // The minor loop resolves to A major: an arpeggio over its chord.
    {SoundManager::Effect::Win,
     {"win",
      1.3,
      {{Pad, 0, 1.3, Hz(57), 2.5f},
       {Pad, 0, 1.3, Hz(61), 2.5f},
       {Pad, 0, 1.3, Hz(64), 2.5f},
       {Pluck, 0, 0.5, Hz(69), 2.5f},
       {Pluck, 0.12, 0.5, Hz(73), 2.5f},
       {Pluck, 0.24, 0.5, Hz(76), 2.5f},
       {Pluck, 0.36, 0.9, Hz(81), 2.5f}}}},
    // Three falling half steps, the last held over a low D.
    {SoundManager::Effect::Lose,
     {"lose",
      1.5,
      {{Horn, 0, 0.32, Hz(64)},
       {Horn, 0.35, 0.32, Hz(63)},
       {Horn, 0.7, 0.8, Hz(62)},
       {Bass, 0.7, 0.8, Hz(38)}}}},
};

}  // namespace

SoundBank SoundBank::Compose() {
    SoundBank bank;
    bank.buttonClick = Clip(kClick, false);
    bank.shoot = Clip(kShoot, false);
    bank.explosion = Clip(kExplosion, false);
    bank.sword = Clip(kSword, false);
    for (const EffectCue& e : kEffects)
        bank.effects[static_cast<size_t>(e.effect)] = Clip(e.cue, false);
    bank.music = Clip(Music(), true);
    return bank;
}

std::vector<std::shared_ptr<engine::AudioClip>> SoundBank::All() const {
    std::vector<std::shared_ptr<engine::AudioClip>> all{music, buttonClick, shoot, explosion, sword};
    all.insert(all.end(), effects.begin(), effects.end());
    return all;
}

}  // namespace game
