// Weak handle to a running tween: index + generation, reads as inactive once the tween finished or was
// killed, even after its slot was reused. Every call on an inactive handle does nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {

class TweenManager;

class TweenHandle {
public:
    TweenHandle() = default;

    /// True while the tween waits out its delay or plays; false once it finished or was killed.
    bool IsActive() const;
    explicit operator bool() const { return IsActive(); }

    /// Curve of every cycle (default Ease::Default, i.e. OutQuad).
    TweenHandle SetEase(Ease ease) const;
    /// Seconds to wait before starting and reading the start value; typical 0..2. Before the first update.
    TweenHandle SetDelay(float seconds) const;
    /// Advance with unscaled time, so the tween plays on while the game's time scale is 0.
    TweenHandle SetRealTime(bool realTime = true) const;
    /// Cycles to play (1 = once, -1 = forever); a yoyo cycle plays back from the end to the start.
    TweenHandle SetLoops(int count, TweenLoop type = TweenLoop::Restart) const;
    /// Treat the end value as an offset from the start value. Must be set before the first update.
    TweenHandle SetRelative(bool relative = true) const;
    /// Name for TweenManager::Kill / IsTweening / Complete; empty means none.
    TweenHandle SetId(std::string id) const;
    /// The animated object, for TweenManager::KillTarget / IsTweeningTarget; only compared, never read.
    TweenHandle SetTarget(const void* target) const;
    /// Runs once when the tween reaches its end or is completed; not when killed without completing.
    TweenHandle OnComplete(std::function<void()> callback) const;
    /// Runs once whenever the tween ends, completed or killed, after any OnComplete.
    TweenHandle OnKill(std::function<void()> callback) const;

    /// Stop the tween where it is, or with `complete` jump to its end value and run OnComplete.
    void Kill(bool complete = false) const;
    /// Jump to the end value and run OnComplete (the same as Kill(true)).
    void Complete() const { Kill(true); }

    bool operator==(const TweenHandle&) const = default;

private:
    friend class TweenManager;
    TweenHandle(TweenManager* manager, uint32_t slot, uint32_t generation)
        : manager_(manager), slot_(slot), generation_(generation) {}

    TweenManager* manager_ = nullptr;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;  // 0 is the null handle
};

}  // namespace engine
