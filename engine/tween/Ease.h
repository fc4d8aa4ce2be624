// Easing curves: the shape of a tween's progress over its duration, selectable by name from data.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

/// Every curve maps 0 to 0 and 1 to 1; Back and Elastic leave [0, 1] in between, Bounce never does.
enum class Ease : uint8_t {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
    /// The curve a tween gets when none is chosen: OutQuad, a gentle deceleration that suits most
    /// interface motion.
    Default = OutQuad,
};

/// Overshoot of the Back curves (about 10 % beyond the end value).
inline constexpr float kEaseBackOvershoot = 1.70158f;
/// Oscillation period of InElastic and OutElastic, as a fraction of the duration.
inline constexpr float kEaseElasticPeriod = 0.3f;
/// Oscillation period of InOutElastic, as a fraction of the duration.
inline constexpr float kEaseElasticInOutPeriod = 0.45f;

/// Eased progress for t in [0, 1] (clamped outside); exactly 0 at t = 0 and exactly 1 at t = 1.
float Evaluate(Ease ease, float t);

/// The curve named as in the enum ("OutBack", "InOutElastic", "Default"); nullopt for an unknown name.
std::optional<Ease> EaseFromName(std::string_view name);

/// The enum name of a curve ("OutQuad" for Ease::Default); "Unknown" for a value outside the enum.
const char* EaseName(Ease ease);

}  // namespace engine
