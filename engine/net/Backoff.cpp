#include "engine/net/Backoff.h"

#include <algorithm>
#include <cmath>

namespace engine::net {
namespace {

// 2^62 times any sane base is far past any cap and still finite as a double, so clamping the exponent here
// changes no delay the unclamped formula would give and keeps the arithmetic away from inf and NaN.
constexpr uint32_t kMaxExponent = 62;

}  // namespace

Backoff::Backoff(BackoffOptions options) : options_(options) {
    options_.base = std::max(options_.base, std::chrono::milliseconds(0));
    options_.max = std::max(options_.max, options_.base);
    options_.randomizationFactor = std::clamp(options_.randomizationFactor, 0.0, 1.0);
    if (std::isnan(options.randomizationFactor)) options_.randomizationFactor = 0.0;
    random_ = [engine = std::mt19937(std::random_device{}())]() mutable {
        return std::uniform_real_distribution<double>(0.0, 1.0)(engine);
    };
}

std::chrono::milliseconds Backoff::Next() {
    const uint32_t exponent = std::min(attempts_, kMaxExponent);
    if (attempts_ < UINT32_MAX) ++attempts_;
    double ms = static_cast<double>(options_.base.count()) * std::ldexp(1.0, static_cast<int>(exponent));
    if (options_.randomizationFactor > 0.0) {
        const double rand = std::clamp(random_(), 0.0, 1.0);
        const double deviation = std::floor(rand * options_.randomizationFactor * ms);
        // The low decimal digit of the same draw picks the direction.
        const bool subtract = (static_cast<int64_t>(std::floor(rand * 10)) & 1) == 0;
        ms = subtract ? ms - deviation : ms + deviation;
    }
    ms = std::clamp(ms, 0.0, static_cast<double>(options_.max.count()));
    return std::chrono::milliseconds(static_cast<int64_t>(ms));
}

}  // namespace engine::net
