/*
 * Turns linear progress into eased progress and converts eases to and from their names. Evaluate
 * settles the ends first, so each formula sees only a t strictly between 0 and 1, then picks the
 * curve by a switch. In-out curves join two half-size pieces that meet at 0.5. The name lookups
 * both scan one table, so a name and its ease stay paired.
 */
#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/base/Math.h"

namespace engine {
namespace {

constexpr float kTwoPi = 2.0f * kPi;

float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    float v;
    if (t < 1.0f / d) {
        v = n * t * t;
    } else if (t < 2.0f / d) {
        t -= 1.5f / d;
        v = n * t * t + 0.75f;
    } else if (t < 2.5f / d) {
        t -= 2.25f / d;
        v = n * t * t + 0.9375f;
    } else {
        t -= 2.625f / d;
        v = n * t * t + 0.984375f;
    }
    // The parabolas touch 1 at their joints; float rounding must not let a bounce poke above the floor.
    return v < 1.0f ? v : 1.0f;
}

// Amplitude 1, so the phase shift is a quarter period (the usual Penner form).
float ElasticWave(float t, float period) {
    // At t = 0 this is sin(-pi/2) = -1, whatever the period. The elastic curves rely on that:
    // OutElastic starts at 1 * -1 + 1 = 0, and InElastic ends at -1 * -1 = 1.
    return std::sin((t - period / 4.0f) * kTwoPi / period);
}

}  // namespace

float Evaluate(Ease ease, float t) {
    if (!(t > 0.0f)) return 0.0f;  // also catches NaN
    // Pins the end exactly, which some formulas miss: OutExpo at 1 would give 1 - 2^-10, about
    // 0.999. Together with the check above it also keeps the square roots of the Circ curves from
    // going negative.
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2.0f - t);
        case Ease::InOutQuad:
            // The second half is the first turned about the midpoint: f(t) = 1 - f(1 - t). The
            // cubic, quartic and quintic versions do the same with factors 4, 8 and 16, which make
            // both halves 0.5 at t = 0.5 (16 / 32 for the quintic).
            return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            float u = 1.0f - t;
            return 1.0f - u * u * u;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4.0f * t * t * t;
            float u = 1.0f - t;
            return 1.0f - 4.0f * u * u * u;
        }
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart: {
            float u = 1.0f - t;
            return 1.0f - u * u * u * u;
        }
        case Ease::InOutQuart: {
            if (t < 0.5f) return 8.0f * t * t * t * t;
            float u = 1.0f - t;
            return 1.0f - 8.0f * u * u * u * u;
        }
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint: {
            float u = 1.0f - t;
            return 1.0f - u * u * u * u * u;
        }
        case Ease::InOutQuint: {
            if (t < 0.5f) return 16.0f * t * t * t * t * t;
            float u = 1.0f - t;
            return 1.0f - 16.0f * u * u * u * u * u;
        }
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine:
            return (1.0f - std::cos(kPi * t)) / 2.0f;
        case Ease::InExpo:
            return std::exp2(10.0f * t - 10.0f);
        case Ease::OutExpo:
            return 1.0f - std::exp2(-10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::exp2(20.0f * t - 10.0f) / 2.0f
                            : (2.0f - std::exp2(10.0f - 20.0f * t)) / 2.0f;
        case Ease::InCirc:
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc: {
            float u = t - 1.0f;
            return std::sqrt(1.0f - u * u);
        }
        case Ease::InOutCirc: {
            if (t < 0.5f) return (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f;
            // Runs from 1 down to 0 over the second half, so the root rises from 0 to 1 and the
            // result from 0.5 to 1.
            float u = 2.0f - 2.0f * t;
            return (std::sqrt(1.0f - u * u) + 1.0f) / 2.0f;
        }
        case Ease::InBack: {
            constexpr float s = kEaseBackOvershoot;
            // With a positive s the result is negative until t reaches s / (s + 1), so callers
            // must accept values outside 0 to 1. At t = 1 the s terms cancel and leave 1.
            return t * t * ((s + 1.0f) * t - s);
        }
        case Ease::OutBack: {
            constexpr float s = kEaseBackOvershoot;
            float u = t - 1.0f;
            return 1.0f + u * u * ((s + 1.0f) * u + s);
        }
        case Ease::InOutBack: {
            constexpr float s = kEaseBackOvershoot * 1.525f;
            if (t < 0.5f) {
                float u = 2.0f * t;
                return u * u * ((s + 1.0f) * u - s) / 2.0f;
            }
            // Goes from -1 to 0. At -1 the sum is (-(s + 1) + s + 2) / 2 = 0.5 for every s, so the
            // halves still meet if the overshoot is changed.
            float u = 2.0f * t - 2.0f;
            return (u * u * ((s + 1.0f) * u + s) + 2.0f) / 2.0f;
        }
        case Ease::InElastic: {
            float u = t - 1.0f;
            return -std::exp2(10.0f * u) * ElasticWave(u, kEaseElasticPeriod);
        }
        case Ease::OutElastic:
            return std::exp2(-10.0f * t) * ElasticWave(t, kEaseElasticPeriod) + 1.0f;
        case Ease::InOutElastic: {
            // Centres the curve on 0, where the swing is largest. The wave is -1 there, so both
            // branches give 0.5 and the join has no jump.
            float u = 2.0f * t - 1.0f;
            float wave = ElasticWave(u, kEaseElasticInOutPeriod);
            if (u < 0.0f) return -0.5f * std::exp2(10.0f * u) * wave;
            return 0.5f * std::exp2(-10.0f * u) * wave + 1.0f;
        }
        case Ease::InBounce:
            // OutBounce turned about the midpoint: t = 0.5 gives 1 - 0.7656, about 0.2344.
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            // Each half replays a whole bounce at double speed and half height: t = 0.75 gives (1
            // + OutBounce(0.5)) / 2, about 0.8828.
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f
                            : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    }
    return t;  // a value cast from outside the enum animates linearly rather than freezing
}

namespace {

struct NamedEase {
    std::string_view name;
    Ease ease;
};

// An ease without a row here still evaluates, but cannot be found by name and is reported as
// "Unknown".
constexpr NamedEase kNames[] = {
    {"Linear", Ease::Linear},           {"InQuad", Ease::InQuad},
    {"OutQuad", Ease::OutQuad},         {"InOutQuad", Ease::InOutQuad},
    {"InCubic", Ease::InCubic},         {"OutCubic", Ease::OutCubic},
    {"InOutCubic", Ease::InOutCubic},   {"InQuart", Ease::InQuart},
    {"OutQuart", Ease::OutQuart},       {"InOutQuart", Ease::InOutQuart},
    {"InQuint", Ease::InQuint},         {"OutQuint", Ease::OutQuint},
    {"InOutQuint", Ease::InOutQuint},   {"InSine", Ease::InSine},
    {"OutSine", Ease::OutSine},         {"InOutSine", Ease::InOutSine},
    {"InExpo", Ease::InExpo},           {"OutExpo", Ease::OutExpo},
    {"InOutExpo", Ease::InOutExpo},     {"InCirc", Ease::InCirc},
    {"OutCirc", Ease::OutCirc},         {"InOutCirc", Ease::InOutCirc},
    {"InBack", Ease::InBack},           {"OutBack", Ease::OutBack},
    {"InOutBack", Ease::InOutBack},     {"InElastic", Ease::InElastic},
    {"OutElastic", Ease::OutElastic},   {"InOutElastic", Ease::InOutElastic},
    {"InBounce", Ease::InBounce},       {"OutBounce", Ease::OutBounce},
    {"InOutBounce", Ease::InOutBounce},
};

}  // namespace

std::optional<Ease> EaseFromName(std::string_view name) {
    // "Default" has no row in the table, so EaseName never returns that word. Matching is exact,
    // including case.
    if (name == "Default") return Ease::Default;
    for (const NamedEase& entry : kNames) {
        if (entry.name == name) return entry.ease;
    }
    return std::nullopt;
}

const char* EaseName(Ease ease) {
    for (const NamedEase& entry : kNames) {
        // Usable as a C string only because each name views a whole string literal, which ends in
        // a null and lives as long as the program.
        if (entry.ease == ease) return entry.name.data();
    }
    return "Unknown";
}

}  // namespace engine
