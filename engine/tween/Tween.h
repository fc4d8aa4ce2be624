// One tween's record and the pieces every tween shares: animated value types, the type-erased setter and
// the punch path. Game code never touches a Tween directly; it holds a TweenHandle from TweenManager.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/base/Math.h"
#include "engine/tween/Ease.h"

namespace engine {

/// How a looping tween starts its next cycle: Restart jumps back to the start value, Yoyo plays back.
enum class TweenLoop : uint8_t { Restart, Yoyo };

/// Every animated value is carried as up to four float lanes, so one code path serves all value types.
inline constexpr int kTweenMaxLanes = 4;

/// Lane conversion of an animatable value; specialise it to animate another plain value type.
template <class T>
struct TweenValue;

template <>
struct TweenValue<float> {
    static void ToLanes(float v, float* lanes) { lanes[0] = v; }
    static float FromLanes(const float* lanes) { return lanes[0]; }
};

template <>
struct TweenValue<Vec2> {
    static void ToLanes(Vec2 v, float* lanes) {
        lanes[0] = v.x;
        lanes[1] = v.y;
    }
    static Vec2 FromLanes(const float* lanes) { return {lanes[0], lanes[1]}; }
};

template <>
struct TweenValue<Vec3> {
    static void ToLanes(Vec3 v, float* lanes) {
        lanes[0] = v.x;
        lanes[1] = v.y;
        lanes[2] = v.z;
    }
    static Vec3 FromLanes(const float* lanes) { return {lanes[0], lanes[1], lanes[2]}; }
};

template <>
struct TweenValue<Color> {
    static void ToLanes(Color v, float* lanes) {
        lanes[0] = v.r;
        lanes[1] = v.g;
        lanes[2] = v.b;
        lanes[3] = v.a;
    }
    static Color FromLanes(const float* lanes) { return {lanes[0], lanes[1], lanes[2], lanes[3]}; }
};

/// A value type TweenManager can animate: float, Vec2, Vec3, Color, or any type with a TweenValue.
template <class T>
concept Tweenable = requires(T v, float* lanes, const float* in) {
    TweenValue<T>::ToLanes(v, lanes);
    { TweenValue<T>::FromLanes(in) } -> std::same_as<T>;
};

/// Owns a setter too large to live inside the tween record (rare; freed when the tween is recycled).
using TweenHeapBox = std::unique_ptr<void, void (*)(void*)>;

/// The setter a tween calls every update. A callable of pointer size that is trivially copyable (a
/// lambda capturing one pointer, reference or Ref; a function pointer) lives inline, so an update costs
/// one indirect call and no allocation; anything larger (more captures, a std::function) is boxed on the
/// heap once, at creation, and costs one more pointer hop per update.
class TweenSetter {
public:
    static constexpr std::size_t kInlineSize = sizeof(void*);
    /// Whether a callable of type F is stored inline (no allocation, no extra hop per update).
    template <class F>
    static constexpr bool kStoredInline =
        sizeof(F) <= kInlineSize &&
        alignof(F) <= alignof(void*) && std::is_trivially_copyable_v<F>&& std::is_trivially_destructible_v<F>;

    /// Wraps `setter` (callable with a T); a callable too large to sit inline is moved into `box`.
    template <Tweenable T, class F>
    static TweenSetter Make(F&& setter, TweenHeapBox& box) {
        using Fn = std::decay_t<F>;
        static_assert(std::is_invocable_v<Fn&, T>, "a tween setter takes the animated value");
        TweenSetter s;
        if constexpr (kStoredInline<Fn>) {
            ::new (static_cast<void*>(s.storage_)) Fn(std::forward<F>(setter));
            s.invoke_ = [](void* storage, const float* lanes) {
                (*std::launder(static_cast<Fn*>(storage)))(TweenValue<T>::FromLanes(lanes));
            };
        } else {
            Fn* heap = new Fn(std::forward<F>(setter));
            box = TweenHeapBox(heap, [](void* p) { delete static_cast<Fn*>(p); });
            std::memcpy(s.storage_, &heap, sizeof heap);
            s.invoke_ = [](void* storage, const float* lanes) {
                Fn* fn;
                std::memcpy(&fn, storage, sizeof fn);
                (*fn)(TweenValue<T>::FromLanes(lanes));
            };
        }
        return s;
    }

    /// A setter that ignores the value (delayed calls).
    static TweenSetter None() {
        TweenSetter s;
        s.invoke_ = [](void*, const float*) {};
        return s;
    }

    /// Passes the value held in `lanes` on to the wrapped callable.
    void operator()(const float* lanes) { invoke_(storage_, lanes); }

private:
    using Invoke = void (*)(void* storage, const float* lanes);
    Invoke invoke_ = nullptr;
    alignas(void*) unsigned char storage_[kInlineSize] = {};
};

/// One corner of a punch: the offset from the start value reached at fraction `end` of the duration.
struct TweenPathPoint {
    float end = 0;
    float offset[kTweenMaxLanes] = {};
};

/// The corners of a punch of `punch` (an offset from the start value) that shakes `vibrato` times per
/// second, each swing back reaching `elasticity` (0..1) of the swing out, shrinking to rest at the end.
std::vector<TweenPathPoint> BuildPunchPath(Vec3 punch, float duration, int vibrato, float elasticity);

/// Internal record of one tween, packed in TweenManager's update array: exactly what an update of a
/// playing tween reads, in one cache line. Delay, loops and callbacks live with the manager's slots.
struct alignas(64) Tween {
    enum Flags : uint8_t {
        kRealTime = 1 << 0,   // advanced by unscaled time
        kUnstarted = 1 << 1,  // start value not captured yet
        kWaiting = 1 << 2,    // a delay is still running
        kRelative = 1 << 3,   // end value is an offset from the start value
        kPath = 1 << 4,       // follows the punch path kept with the manager's slot
        kBackward = 1 << 5,   // a yoyo cycle playing from the end back to the start
        kDead = 1 << 6,       // finished or killed; its slot is recycled at the next update
    };

    TweenSetter setter;
    float from[kTweenMaxLanes] = {};
    float to[kTweenMaxLanes] = {};
    float elapsed = 0;   // seconds into the current cycle
    float duration = 0;  // seconds of one cycle; 0 ends on the first update
    uint32_t slot = 0;   // index into the manager's slot table
    Ease ease = Ease::Default;
    uint8_t flags = kUnstarted;

    /// The value at the current time, following `path` when kPath is set.
    void SampleLanes(const std::vector<TweenPathPoint>& path, float* out) const;
};
static_assert(sizeof(Tween) == 64, "one tween, one cache line");

}  // namespace engine
