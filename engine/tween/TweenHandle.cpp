/*
 * Configures and stops tweens through a slot number and generation, which the manager checks
 * before anything is changed. Curve and flags are written to the Tween record, while delay, loops,
 * id, target and callbacks go to the manager's slot. The setters return a copy of the handle so
 * that calls can be chained in any order, but delay and relative mode are accepted only until the
 * start value has been captured.
 */
#include "engine/tween/TweenHandle.h"

#include <algorithm>
#include <utility>

#include "engine/tween/TweenManager.h"

namespace engine {

bool TweenHandle::IsActive() const {
    return manager_ && manager_->Resolve(slot_, generation_) != nullptr;
}

TweenHandle TweenHandle::SetEase(Ease ease) const {
    if (Tween* tween = manager_ ? manager_->Resolve(slot_, generation_) : nullptr) tween->ease = ease;
    return *this;
}

TweenHandle TweenHandle::SetDelay(float seconds) const {
    Tween* tween = manager_ ? manager_->Resolve(slot_, generation_) : nullptr;
    // A tween still waiting is also unstarted, so a new delay replaces whatever is left of the old
    // one.
    if (tween && (tween->flags & Tween::kUnstarted)) {
        manager_->slots_[slot_].delay = seconds > 0 ? seconds : 0;
        tween->flags = seconds > 0 ? (tween->flags | Tween::kWaiting) : (tween->flags & ~Tween::kWaiting);
    }
    return *this;
}

TweenHandle TweenHandle::SetRealTime(bool realTime) const {
    if (Tween* tween = manager_ ? manager_->Resolve(slot_, generation_) : nullptr) {
        tween->flags = realTime ? (tween->flags | Tween::kRealTime) : (tween->flags & ~Tween::kRealTime);
    }
    return *this;
}

TweenHandle TweenHandle::SetLoops(int count, TweenLoop type) const {
    if (auto* slot = manager_ ? manager_->ResolveSlot(slot_, generation_) : nullptr) {
        // A count of 0 becomes 1 and any negative count becomes -1, the endless value.
        slot->loops = count < 0 ? -1 : std::max(count, 1);
        slot->loopType = type;
    }
    return *this;
}

TweenHandle TweenHandle::SetRelative(bool relative) const {
    if (Tween* tween = manager_ ? manager_->Resolve(slot_, generation_) : nullptr) {
        // Start adds the start value to the end value just once, so changing the flag later would
        // have no effect on the range.
        if (tween->flags & Tween::kUnstarted) {
            tween->flags = relative ? (tween->flags | Tween::kRelative) : (tween->flags & ~Tween::kRelative);
        }
    }
    return *this;
}

TweenHandle TweenHandle::SetId(std::string id) const {
    if (auto* slot = manager_ ? manager_->ResolveSlot(slot_, generation_) : nullptr) slot->id = std::move(id);
    return *this;
}

TweenHandle TweenHandle::SetTarget(const void* target) const {
    if (auto* slot = manager_ ? manager_->ResolveSlot(slot_, generation_) : nullptr) slot->target = target;
    return *this;
}

TweenHandle TweenHandle::OnComplete(std::function<void()> callback) const {
    if (auto* slot = manager_ ? manager_->ResolveSlot(slot_, generation_) : nullptr) {
        // Replaces an earlier callback; they do not add up.
        slot->onComplete = std::move(callback);
    }
    return *this;
}

TweenHandle TweenHandle::OnKill(std::function<void()> callback) const {
    if (auto* slot = manager_ ? manager_->ResolveSlot(slot_, generation_) : nullptr) {
        slot->onKill = std::move(callback);
    }
    return *this;
}

void TweenHandle::Kill(bool complete) const {
    // Killing changes the slot's generation, so a second Kill through the same handle, even from
    // the tween's own callbacks, finds nothing.
    if (manager_ && manager_->Resolve(slot_, generation_)) manager_->KillSlot(slot_, complete);
}

}  // namespace engine
