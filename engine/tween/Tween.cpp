#include "engine/tween/Tween.h"

#include <algorithm>

namespace engine {
namespace {

Vec3 ClampLength(Vec3 v, float maxLength) {
    float length = v.Length();
    return length > maxLength && length > 0 ? v * (maxLength / length) : v;
}

}  // namespace

std::vector<TweenPathPoint> BuildPunchPath(Vec3 punch, float duration, int vibrato, float elasticity) {
    elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    float strength = punch.Length();
    // At least a swing out and the return, however short or calm the punch.
    int swings = std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
    float decay = strength / static_cast<float>(swings);

    // Later swings last longer, so the shake visibly settles; the weights sum to the whole duration.
    float weightSum = static_cast<float>(swings) * static_cast<float>(swings + 1) / 2.0f;
    std::vector<TweenPathPoint> path(static_cast<size_t>(swings));
    float end = 0;
    for (int i = 0; i < swings; ++i) {
        end += static_cast<float>(i + 1) / weightSum;
        Vec3 offset;
        if (i == swings - 1) {
            offset = Vec3::Zero();
        } else if (i == 0) {
            offset = punch;
        } else if (i % 2 != 0) {
            offset = -ClampLength(punch, strength * elasticity);
        } else {
            offset = ClampLength(punch, strength);
        }
        if (i < swings - 1) strength -= decay;
        TweenPathPoint& point = path[static_cast<size_t>(i)];
        point.end = end;
        TweenValue<Vec3>::ToLanes(offset, point.offset);
    }
    path.back().end = 1.0f;  // no rounding gap before the end
    return path;
}

void Tween::SampleLanes(const std::vector<TweenPathPoint>& path, float* out) const {
    float t = duration > 0 ? std::min(elapsed / duration, 1.0f) : 1.0f;
    if (flags & kBackward) t = 1.0f - t;
    if (!(flags & kPath) || path.empty()) {
        float e = Evaluate(ease, t);
        for (int k = 0; k < kTweenMaxLanes; ++k)
            out[k] = from[k] + (to[k] - from[k]) * e;
        return;
    }
    // The curve applies within each swing, so every corner is reached at rest like a spring's turn.
    float begin = 0;
    const float zero[kTweenMaxLanes] = {};
    const float* previous = zero;
    for (const TweenPathPoint& point : path) {
        if (t < point.end || &point == &path.back()) {
            float span = point.end - begin;
            float e = Evaluate(ease, span > 0 ? (t - begin) / span : 1.0f);
            for (int k = 0; k < kTweenMaxLanes; ++k) {
                out[k] = from[k] + previous[k] + (point.offset[k] - previous[k]) * e;
            }
            return;
        }
        begin = point.end;
        previous = point.offset;
    }
}

}  // namespace engine
