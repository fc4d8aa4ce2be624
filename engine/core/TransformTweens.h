// One-line tweens of a Transform; each is targeted at the transform, so destroying its object (or
// TweenManager::KillTarget on it) stops them. Every setter captures the transform alone, so it sits
// inside the tween record: starting, running and ending one of these allocates nothing once the tween
// manager has warmed up (punches aside, whose path needs room the first time).
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace detail {
/// `Get` and `Set` are captureless lambdas: default-constructed where they are called, they add nothing
/// to what the tween keeps.
template <class T, class Get, class Set>
TweenHandle TweenTransform(Transform& t, Get, Set, T to, float duration) {
    static_assert(std::is_empty_v<Get> && std::is_empty_v<Set>, "accessors must capture nothing");
    return Engine::Get()
        .Tweens()
        .To([&t] { return Get{}(t); }, [&t](T v) { Set{}(t, v); }, to, duration)
        .SetTarget(&t);
}
}  // namespace detail

inline TweenHandle DOLocalMove(Transform& t, Vec3 to, float duration) {
    return detail::TweenTransform(
        t, [](Transform& x) { return x.GetLocalPosition(); },
        [](Transform& x, Vec3 v) { x.SetLocalPosition(v); }, to, duration);
}
inline TweenHandle DOLocalMoveX(Transform& t, float to, float duration) {
    return detail::TweenTransform(
        t, [](Transform& x) { return x.GetLocalPosition().x; },
        [](Transform& x, float v) {
            Vec3 p = x.GetLocalPosition();
            p.x = v;
            x.SetLocalPosition(p);
        },
        to, duration);
}
inline TweenHandle DOLocalMoveY(Transform& t, float to, float duration) {
    return detail::TweenTransform(
        t, [](Transform& x) { return x.GetLocalPosition().y; },
        [](Transform& x, float v) {
            Vec3 p = x.GetLocalPosition();
            p.y = v;
            x.SetLocalPosition(p);
        },
        to, duration);
}
inline TweenHandle DOMove(Transform& t, Vec3 to, float duration) {
    return detail::TweenTransform(
        t, [](Transform& x) { return x.GetPosition(); }, [](Transform& x, Vec3 v) { x.SetPosition(v); }, to,
        duration);
}
inline TweenHandle DOScale(Transform& t, Vec3 to, float duration) {
    return detail::TweenTransform(
        t, [](Transform& x) { return x.GetLocalScale(); }, [](Transform& x, Vec3 v) { x.SetLocalScale(v); },
        to, duration);
}
/// Interpolates each local Euler angle (degrees) from its current value.
inline TweenHandle DOLocalRotate(Transform& t, Vec3 eulerDegrees, float duration) {
    return detail::TweenTransform(
        t, [](Transform& x) { return x.GetLocalEulerAngles(); },
        [](Transform& x, Vec3 v) { x.SetLocalEulerAngles(v); }, eulerDegrees, duration);
}
inline TweenHandle DOPunchScale(Transform& t, Vec3 punch, float duration, int vibrato = 10,
                                float elasticity = 1) {
    return Engine::Get()
        .Tweens()
        .Punch([&t] { return t.GetLocalScale(); }, [&t](Vec3 v) { t.SetLocalScale(v); }, punch, duration,
               vibrato, elasticity)
        .SetTarget(&t);
}

}  // namespace engine
