#include "game/scenes/SoundBank.h"

#include <cmath>

namespace game {
namespace {

constexpr double kTwoPi = 6.283185307179586;

/// Deterministic noise in -1..1, so every run sounds (and tests) the same.
float Noise(double t) {
    uint32_t x = static_cast<uint32_t>(t * 22050.0) * 2654435761u;
    x ^= x >> 13;
    x *= 0x5bd1e995u;
    x ^= x >> 15;
    return static_cast<float>(x & 0xffff) / 32767.5f - 1.0f;
}

float Decay(double t, double rate) {
    return static_cast<float>(std::exp(-t * rate));
}

}  // namespace

SoundBank SoundBank::Synthesize() {
    using engine::AudioClip;
    SoundBank bank;
    bank.buttonClick = AudioClip::Synthesize("button_click", 0.06, [](double t) {
        return 0.5f * static_cast<float>(std::sin(kTwoPi * 1200 * t)) * Decay(t, 60);
    });
    bank.shoot = AudioClip::Synthesize("shoot", 0.18, [](double t) {
        return 0.6f * Noise(t) * Decay(t, 25) +
               0.3f * static_cast<float>(std::sin(kTwoPi * 160 * t)) * Decay(t, 30);
    });
    bank.explosion = AudioClip::Synthesize("explosion", 0.7, [](double t) {
        return 0.8f * Noise(t * 0.25) * Decay(t, 6);  // slowed noise reads as a low rumble
    });
    bank.sword = AudioClip::Synthesize("fx_sword", 0.25, [](double t) {
        const double sweep = 600 + 2400 * t;
        return 0.35f * Noise(t) * static_cast<float>(std::sin(kTwoPi * sweep * t)) * Decay(t, 12);
    });
    // Two bright notes a fourth apart (B5, E6): the classic pickup chime.
    bank.coin = AudioClip::Synthesize("coin", 0.22, [](double t) {
        const double note = t < 0.07 ? 987.77 : 1318.51;
        const double local = t < 0.07 ? t : t - 0.07;
        return 0.35f * static_cast<float>(std::sin(kTwoPi * note * t)) * Decay(local, 18);
    });
    // A calm eight-note loop in A minor.
    bank.music = AudioClip::Synthesize("music", 8.0, [](double t) {
        static const double notes[] = {220.0, 261.63, 329.63, 293.66, 220.0, 196.0, 246.94, 261.63};
        const int step = static_cast<int>(t) % 8;
        const double local = t - std::floor(t);
        return 0.2f * static_cast<float>(std::sin(kTwoPi * notes[step] * t)) * Decay(local, 2.5);
    });
    return bank;
}

}  // namespace game
