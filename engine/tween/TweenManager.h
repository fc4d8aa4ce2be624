// Owns and advances every tween of the game. Updated once per frame after the routines and before
// LateUpdate (see DESIGN.md, frame order); main thread only.
//
// Order guarantees, so callbacks can start and stop tweens freely:
// - A tween created at any time, also from a callback or setter during Update, is first advanced by the
//   next Update (then by that frame's full time step).
// - A tween killed during Update is never set again; its OnComplete (with `complete`) and OnKill run
//   after the update pass, so no callback runs inside another one.
// - A tween that reaches its end runs its OnComplete and OnKill right after its last set.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/base/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class TweenManager {
public:
    TweenManager() = default;
    /// Drops every tween without running its callbacks.
    ~TweenManager() = default;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    /// Animate from what `getter` returns at the tween's first update (after its delay) to `end` over
    /// `duration` seconds, passing each new value to `setter`. Keep setters small (a lambda capturing a
    /// pointer or a Ref): those run with no allocation; larger ones are boxed once.
    template <Tweenable T, class Getter, class Setter>
    requires std::convertible_to<std::invoke_result_t<Getter&>, T> && std::invocable<Setter&, T> TweenHandle
    To(Getter&& getter, Setter&& setter, T end, float duration) {
        TweenHeapBox box(nullptr, nullptr);
        TweenSetter set = TweenSetter::Make<T>(std::forward<Setter>(setter), box);
        float endLanes[kTweenMaxLanes] = {};
        TweenValue<T>::ToLanes(end, endLanes);
        std::function<void(float*)> get = [g = std::forward<Getter>(getter)](float* lanes) mutable {
            TweenValue<T>::ToLanes(static_cast<T>(g()), lanes);
        };
        return Create(set, std::move(box), std::move(get), nullptr, endLanes, duration, {});
    }

    /// Animate from `start` to `end` over `duration` seconds, with no getter.
    template <Tweenable T, class Setter>
    requires std::invocable<Setter&, T> TweenHandle FromTo(Setter&& setter, T start, T end, float duration) {
        TweenHeapBox box(nullptr, nullptr);
        TweenSetter set = TweenSetter::Make<T>(std::forward<Setter>(setter), box);
        float startLanes[kTweenMaxLanes] = {}, endLanes[kTweenMaxLanes] = {};
        TweenValue<T>::ToLanes(start, startLanes);
        TweenValue<T>::ToLanes(end, endLanes);
        return Create(set, std::move(box), nullptr, startLanes, endLanes, duration, {});
    }

    /// Shake around the start value by the offset `punch`, `vibrato` swings per second, each swing back
    /// reaching `elasticity` (0..1) of the way out; ends exactly on the start value after `duration` s.
    template <class Getter, class Setter>
    requires std::convertible_to<std::invoke_result_t<Getter&>, Vec3> && std::invocable<Setter&, Vec3>
        TweenHandle Punch(Getter&& getter, Setter&& setter, Vec3 punch, float duration, int vibrato = 10,
                          float elasticity = 1.0f) {
        TweenHeapBox box(nullptr, nullptr);
        TweenSetter set = TweenSetter::Make<Vec3>(std::forward<Setter>(setter), box);
        std::function<void(float*)> get = [g = std::forward<Getter>(getter)](float* lanes) mutable {
            TweenValue<Vec3>::ToLanes(static_cast<Vec3>(g()), lanes);
        };
        float rest[kTweenMaxLanes] = {};
        return Create(set, std::move(box), std::move(get), nullptr, rest, duration,
                      BuildPunchPath(punch, duration, vibrato, elasticity));
    }

    /// Run `callback` after `seconds` (game time unless the handle is set to real time).
    TweenHandle DelayedCall(float seconds, std::function<void()> callback);

    /// Advance every tween: game tweens by `scaledDt`, real-time ones by `unscaledDt` (seconds, e.g.
    /// Time::deltaTime() and Time::unscaledDeltaTime()). Must not be called from a tween callback.
    void Update(float scaledDt, float unscaledDt);

    /// Kill every tween with this id (an empty id matches nothing); with `complete`, each first jumps to
    /// its end value and runs OnComplete. Returns how many were killed.
    int Kill(std::string_view id, bool complete = false);
    /// Kill every tween whose target is `target` (nullptr matches nothing). Returns how many.
    int KillTarget(const void* target, bool complete = false);
    /// Kill every tween. Returns how many.
    int KillAll(bool complete = false);
    /// Jump every tween with this id to its end value and run OnComplete. Returns how many.
    int Complete(std::string_view id) { return Kill(id, true); }
    /// Jump every tween of `target` to its end value and run OnComplete. Returns how many.
    int CompleteTarget(const void* target) { return KillTarget(target, true); }

    /// Whether a tween with this id is waiting or playing.
    bool IsTweening(std::string_view id) const;
    /// Whether a tween of `target` is waiting or playing.
    bool IsTweeningTarget(const void* target) const;
    /// Tweens waiting or playing, including those that start on the next update.
    std::size_t ActiveCount() const { return alive_; }

private:
    friend class TweenHandle;

    // What an update does not read, kept apart from the packed records (and in a deque, so references
    // survive tweens created from callbacks).
    struct Slot {
        uint32_t generation = 1;
        uint32_t index = 0;    // position in active_ or pending_
        bool pending = false;  // created since the last update began
        TweenLoop loopType = TweenLoop::Restart;
        int32_t loops = 1;   // cycles to play; -1 plays forever
        uint32_t cycle = 0;  // index of the cycle playing
        float delay = 0;     // seconds still to wait
        std::string id;
        const void* target = nullptr;
        std::function<void(float*)> getter;
        std::function<void()> onComplete;
        std::function<void()> onKill;
        TweenHeapBox heapSetter{nullptr, nullptr};
        std::vector<TweenPathPoint> path;
    };
    struct DeferredKill {
        uint32_t slot;
        bool complete;
    };

    TweenHandle Create(const TweenSetter& setter, TweenHeapBox box, std::function<void(float*)> getter,
                       const float* startLanes, const float* endLanes, float duration,
                       std::vector<TweenPathPoint> path);
    Tween& RecordOf(uint32_t slot) {
        Slot& s = slots_[slot];
        return s.pending ? pending_[s.index] : active_[s.index];
    }
    Tween* Resolve(uint32_t slot, uint32_t generation);
    Slot* ResolveSlot(uint32_t slot, uint32_t generation);
    uint32_t AcquireSlot();
    void Release(uint32_t slot);
    void Compact();
    bool Begin(Tween& tween, float& dt);
    void Start(uint32_t slot);
    void Step(Tween& tween);
    void FinalLanes(const Tween& tween, float* out) const;
    void MarkDead(Tween& tween);
    void FinishNaturally(Tween& tween);
    void Finish(uint32_t slot, bool complete);
    bool KillSlot(uint32_t slot, bool complete);
    template <class Match>
    int KillWhere(Match match, bool complete);
    template <class Match>
    bool AnyAlive(Match match) const;

    std::vector<Tween> active_;   // advanced by Update, in creation order
    std::vector<Tween> pending_;  // created since the last Update began; joins active_ at the next
    std::deque<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    std::vector<DeferredKill> deferred_;
    std::size_t alive_ = 0;
    bool updating_ = false;
    bool anyDead_ = false;
};

}  // namespace engine
