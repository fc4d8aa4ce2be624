// One-line tweens of a Transform; each is targeted at the transform, so destroying its object (or
// TweenManager::KillTarget on it) stops them.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace detail {
// Wraps `get` and `set` in closures that hold a reference to `t`, so the transform must outlive
// the tween or be passed to TweenManager::KillTarget first. The target tag added at the end is
// what that search compares.
template <class T, class Get, class Set>
TweenHandle TweenTransform(Transform& t, Get get, Set set, T to, float duration) {
    return Engine::Get()
        .Tweens()
        .To([&t, get] { return get(t); }, [&t, set](T v) { set(t, v); }, to, duration)
        .SetTarget(&t);
}
}  // namespace detail

// Writes all three components on each update, so a tween of a single axis running on the same
// transform would be overwritten or overwrite it, depending on which updates last.
inline TweenHandle DOLocalMove(Transform& t, Vec3 to, float duration) {
    return detail::TweenTransform(
        t, [](Transform& x) { return x.localPosition; }, [](Transform& x, Vec3 v) { x.localPosition = v; },
        to, duration);
}
// Touches x alone, so it can run beside DOLocalMoveY with a different curve or duration.
inline TweenHandle DOLocalMoveX(Transform& t, float to, float duration) {
    return detail::TweenTransform(
        t, [](Transform& x) { return x.localPosition.x; },
        [](Transform& x, float v) { x.localPosition.x = v; }, to, duration);
}
inline TweenHandle DOLocalMoveY(Transform& t, float to, float duration) {
    return detail::TweenTransform(
        t, [](Transform& x) { return x.localPosition.y; },
        [](Transform& x, float v) { x.localPosition.y = v; }, to, duration);
}
// Works through GetPosition and SetPosition rather than the localPosition field, so `to` is given
// in the space of those accessors.
inline TweenHandle DOMove(Transform& t, Vec3 to, float duration) {
    return detail::TweenTransform(
        t, [](Transform& x) { return x.GetPosition(); }, [](Transform& x, Vec3 v) { x.SetPosition(v); }, to,
        duration);
}
inline TweenHandle DOScale(Transform& t, Vec3 to, float duration) {
    return detail::TweenTransform(
        t, [](Transform& x) { return x.localScale; }, [](Transform& x, Vec3 v) { x.localScale = v; }, to,
        duration);
}
/// Interpolates each local Euler angle (degrees) from its current value.
inline TweenHandle DOLocalRotate(Transform& t, Vec3 eulerDegrees, float duration) {
    // The angles are blended as plain numbers, not along the shortest arc: a start read as 350
    // with an end of 10 turns back through 180.
    return detail::TweenTransform(
        t, [](Transform& x) { return x.GetLocalEulerAngles(); },
        [](Transform& x, Vec3 v) { x.SetLocalEulerAngles(v); }, eulerDegrees, duration);
}
// `punch` is added to the scale read at the start, and the tween returns to that scale. A second
// punch begun mid-swing therefore settles on the scale it found then.
inline TweenHandle DOPunchScale(Transform& t, Vec3 punch, float duration, int vibrato = 10,
                                float elasticity = 1) {
    return Engine::Get()
        .Tweens()
        .Punch([&t] { return t.localScale; }, [&t](Vec3 v) { t.localScale = v; }, punch, duration, vibrato,
               elasticity)
        .SetTarget(&t);
}

}  // namespace engine
