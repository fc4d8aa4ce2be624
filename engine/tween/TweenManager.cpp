/*
 * Creates, advances and ends tweens, each split into a packed Tween record for the frame loop and
 * a Slot holding callbacks, delay, loops and path. The record stores its slot number and the slot
 * stores the record's position. Create puts the record in pending_; the next Update runs Compact
 * to drop dead records and move pending ones into active_, then walks active_ through Begin, the
 * inline sampling or Step. Ending a tween marks the record dead and changes the slot's generation,
 * but both stay in place until the next Compact, so callbacks can still be taken from the slot.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Assert.h"

namespace engine {
namespace {

// Takes a callback out of its slot before running it, so it runs at most once and may freely create,
// kill or complete tweens (including its own) while it runs.
void RunOnce(std::function<void()>& slotCallback) {
    std::function<void()> callback = std::move(slotCallback);
    // A moved-from std::function is left in an unspecified state, so the slot is emptied
    // explicitly.
    slotCallback = nullptr;
    if (callback) callback();
}

}  // namespace

TweenHandle TweenManager::DelayedCall(float seconds, std::function<void()> callback) {
    // The wait is the tween's duration, not its delay, and the callback is its OnComplete. Killing
    // the handle without completing therefore drops the callback, and a wait of 0 fires on the
    // next Update.
    float none[kTweenMaxLanes] = {};
    TweenHandle handle =
        Create(TweenSetter::None(), TweenHeapBox(nullptr, nullptr), nullptr, none, none, seconds, {});
    return handle.OnComplete(std::move(callback));
}

TweenHandle TweenManager::Create(const TweenSetter& setter, TweenHeapBox box,
                                 std::function<void(float*)> getter, const float* startLanes,
                                 const float* endLanes, float duration, std::vector<TweenPathPoint> path) {
    uint32_t slotIndex = AcquireSlot();
    Slot& slot = slots_[slotIndex];
    slot.getter = std::move(getter);
    slot.heapSetter = std::move(box);
    slot.path = std::move(path);

    // Release does not reset these playback fields, so a reused slot would otherwise inherit the
    // loops and cycle of its previous tween.
    slot.loops = 1;
    slot.loopType = TweenLoop::Restart;
    slot.cycle = 0;
    slot.delay = 0;

    Tween tween;
    tween.setter = setter;
    tween.slot = slotIndex;
    // Negative and NaN durations both fail the comparison and become 0.
    tween.duration = duration > 0 ? duration : 0;
    std::copy(endLanes, endLanes + kTweenMaxLanes, tween.to);
    // Without start lanes, `from` stays zero until Start fills it from the getter.
    if (startLanes) std::copy(startLanes, startLanes + kTweenMaxLanes, tween.from);
    if (!slot.path.empty()) tween.flags |= Tween::kPath;

    slot.pending = true;
    // Taken before the push, so it is the position the record is about to get; RecordOf relies on
    // `pending` and `index` together.
    slot.index = static_cast<uint32_t>(pending_.size());
    pending_.push_back(tween);
    ++alive_;
    return TweenHandle(this, slotIndex, slot.generation);
}

void TweenManager::Update(float scaledDt, float unscaledDt) {
    ENGINE_ASSERT(!updating_, "TweenManager::Update called from a tween callback");
    if (updating_) return;
    if (!(scaledDt > 0)) scaledDt = 0;  // also NaN
    if (!(unscaledDt > 0)) unscaledDt = 0;

    Compact();
    updating_ = true;
    // active_ neither grows nor moves until the next Compact: new tweens go to pending_, kills only flag.
    const std::size_t count = active_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Tween& tween = active_[i];
        // Compact has just removed the older dead records, so a dead one here was killed earlier
        // in this same pass, for instance by another tween's setter.
        if (tween.flags & Tween::kDead) continue;
        float dt = (tween.flags & Tween::kRealTime) ? unscaledDt : scaledDt;
        if ((tween.flags & (Tween::kWaiting | Tween::kUnstarted)) && !Begin(tween, dt)) continue;
        tween.elapsed += dt;
        // Fast path for a tween in mid-cycle, which needs nothing from its slot. A zero duration
        // fails the test, so the division below is not reached with it.
        if (tween.elapsed < tween.duration && !(tween.flags & Tween::kPath)) [[likely]] {
            float t = tween.elapsed / tween.duration;
            float e = Evaluate(tween.ease, (tween.flags & Tween::kBackward) ? 1.0f - t : t);
            // Written out so the four lanes become one vector operation.
            float lanes[kTweenMaxLanes] = {tween.from[0] + (tween.to[0] - tween.from[0]) * e,
                                           tween.from[1] + (tween.to[1] - tween.from[1]) * e,
                                           tween.from[2] + (tween.to[2] - tween.from[2]) * e,
                                           tween.from[3] + (tween.to[3] - tween.from[3]) * e};
            tween.setter(lanes);
        } else {
            Step(tween);
        }
    }
    // Kills requested by callbacks during the pass; their own callbacks may request more.
    for (std::size_t k = 0; k < deferred_.size(); ++k) {
        // Copied out because Finish can run callbacks that append to deferred_ and reallocate it.
        DeferredKill kill = deferred_[k];
        Finish(kill.slot, kill.complete);
    }
    deferred_.clear();
    // Cleared only once the queue is drained, so kills made by those callbacks join the queue
    // instead of running nested.
    updating_ = false;
}

// Waits out the delay, then captures the start value. False while still waiting (or killed by the
// getter); otherwise `dt` is the part of this step left for playing.
bool TweenManager::Begin(Tween& tween, float& dt) {
    if (tween.flags & Tween::kWaiting) {
        Slot& slot = slots_[tween.slot];
        slot.delay -= dt;
        if (slot.delay > 0) return false;
        // The overshoot is played at once: with 0.010 s of delay left and a step of 0.016 s, the
        // delay becomes -0.006 and the tween advances by 0.006 s.
        dt = -slot.delay;
        slot.delay = 0;
        tween.flags &= ~Tween::kWaiting;
    }
    if (tween.flags & Tween::kUnstarted) Start(tween.slot);
    return !(tween.flags & Tween::kDead);
}

void TweenManager::Step(Tween& tween) {
    Slot& slot = slots_[tween.slot];
    if (tween.elapsed >= tween.duration) {
        if (tween.duration <= 0) {
            if (slot.loops >= 0) {
                FinishNaturally(tween);
                return;
            }
            // An endless loop of zero length rests on its end value instead of spinning.
            tween.elapsed = 0;
        } else {
            // Counts the cycles this step completed, as a long frame can span several. With a
            // duration of 0.5 and elapsed at 1.2, `done` is 2 and 0.2 s carries over; a tween of
            // two loops starting from cycle 0 would finish instead. The cap keeps the value within
            // range of the integer casts.
            double cycles = std::min(static_cast<double>(tween.elapsed) / tween.duration, 1e9);
            uint64_t done = static_cast<uint64_t>(cycles);
            if (slot.loops >= 0 && slot.cycle + done >= static_cast<uint64_t>(slot.loops)) {
                FinishNaturally(tween);
                return;
            }
            slot.cycle += static_cast<uint32_t>(done);  // endless loops only need its parity
            tween.elapsed = std::fmod(tween.elapsed, tween.duration);
            // An infinite elapsed time makes fmod return NaN, which fails this comparison and
            // restarts the cycle at 0.
            if (!(tween.elapsed < tween.duration)) tween.elapsed = 0;
        }
        bool backward = slot.loopType == TweenLoop::Yoyo && (slot.cycle % 2 == 1);
        // The direction is stored in the record so that the fast path in Update can read it
        // without looking up the slot.
        tween.flags = backward ? (tween.flags | Tween::kBackward) : (tween.flags & ~Tween::kBackward);
    }
    float lanes[kTweenMaxLanes];
    if (tween.duration <= 0) {
        std::copy(tween.to, tween.to + kTweenMaxLanes, lanes);
    } else {
        tween.SampleLanes(slot.path, lanes);
    }
    tween.setter(lanes);
}

void TweenManager::FinalLanes(const Tween& tween, float* out) const {
    const Slot& slot = slots_[tween.slot];
    // An even number of yoyo cycles ends where it began: 2 loops end on `from`, 3 on `to`. Endless
    // tweens have no last cycle and complete on `to`. Both ends must already be resolved by Start.
    bool endsBackward = slot.loopType == TweenLoop::Yoyo && slot.loops > 0 && (slot.loops - 1) % 2 == 1;
    const float* src = endsBackward ? tween.from : tween.to;
    std::copy(src, src + kTweenMaxLanes, out);
}

void TweenManager::Start(uint32_t slotIndex) {
    // Moved out so the start value is read once; later cycles reuse `from`.
    std::function<void(float*)> getter = std::move(slots_[slotIndex].getter);
    slots_[slotIndex].getter = nullptr;
    float start[kTweenMaxLanes] = {};
    if (getter) getter(start);
    Tween& tween = RecordOf(slotIndex);  // looked up again: the getter may have created tweens
    if (getter) std::copy(start, start + kTweenMaxLanes, tween.from);
    if (tween.flags & Tween::kPath) {
        std::copy(tween.from, tween.from + kTweenMaxLanes, tween.to);  // a punch comes back to rest
    } else if (tween.flags & Tween::kRelative) {
        for (int k = 0; k < kTweenMaxLanes; ++k)
            tween.to[k] += tween.from[k];
    }
    // Also keeps a relative end value from being offset a second time.
    tween.flags &= ~Tween::kUnstarted;
}

void TweenManager::MarkDead(Tween& tween) {
    tween.flags |= Tween::kDead;
    Slot& slot = slots_[tween.slot];
    // Handles compare generations, so every existing handle to this tween goes inactive here,
    // before the slot is reused.
    if (++slot.generation == 0) slot.generation = 1;  // 0 stays the null handle
    --alive_;
    anyDead_ = true;
}

void TweenManager::FinishNaturally(Tween& tween) {
    float lanes[kTweenMaxLanes];
    FinalLanes(tween, lanes);
    tween.setter(lanes);
    uint32_t slotIndex = tween.slot;
    // Marked before the callbacks run, so inside them the tween's own handle is already inactive
    // and killing it does nothing.
    MarkDead(tween);
    RunOnce(slots_[slotIndex].onComplete);
    RunOnce(slots_[slotIndex].onKill);
}

void TweenManager::Finish(uint32_t slotIndex, bool complete) {
    if (complete) {
        // A tween completed before its first update has no start value yet, and a relative end is
        // still a bare offset, so both are resolved now.
        if (RecordOf(slotIndex).flags & Tween::kUnstarted) Start(slotIndex);
        // Looked up after Start, whose getter may have created tweens and reallocated pending_.
        Tween& tween = RecordOf(slotIndex);
        float lanes[kTweenMaxLanes];
        FinalLanes(tween, lanes);
        // A copy: the record may sit in pending_, which a setter creating tweens would reallocate.
        TweenSetter setter = tween.setter;
        setter(lanes);
        RunOnce(slots_[slotIndex].onComplete);
    }
    RunOnce(slots_[slotIndex].onKill);
}

bool TweenManager::KillSlot(uint32_t slotIndex, bool complete) {
    Tween& tween = RecordOf(slotIndex);
    if (tween.flags & Tween::kDead) return false;
    // The flag is set at once even during a pass, so the loop skips this tween; only the work in
    // Finish is postponed.
    MarkDead(tween);
    if (updating_) {
        deferred_.push_back({slotIndex, complete});
    } else {
        Finish(slotIndex, complete);
    }
    return true;
}

template <class Match>
int TweenManager::KillWhere(Match match, bool complete) {
    if (alive_ == 0) return 0;  // the common case when objects are destroyed
    // Collect first: each kill may run callbacks that create or kill other tweens.
    std::vector<std::pair<uint32_t, uint32_t>> victims;
    for (const std::vector<Tween>* list : {&active_, &pending_}) {
        for (const Tween& tween : *list) {
            if (!(tween.flags & Tween::kDead) && match(slots_[tween.slot])) {
                victims.emplace_back(tween.slot, slots_[tween.slot].generation);
            }
        }
    }
    int killed = 0;
    for (auto [slot, generation] : victims) {
        // A callback of an earlier victim may have killed this one already; its generation then
        // differs, and it is neither killed twice nor counted.
        if (slots_[slot].generation == generation && KillSlot(slot, complete)) ++killed;
    }
    return killed;
}

template <class Match>
bool TweenManager::AnyAlive(Match match) const {
    for (const std::vector<Tween>* list : {&active_, &pending_}) {
        for (const Tween& tween : *list) {
            // Dead records linger in both lists until the next Compact and must not count.
            if (!(tween.flags & Tween::kDead) && match(slots_[tween.slot])) return true;
        }
    }
    return false;
}

int TweenManager::Kill(std::string_view id, bool complete) {
    // Unnamed tweens hold an empty id, so without this check an empty argument would kill all of
    // them.
    if (id.empty()) return 0;
    // The id is read only while victims are collected, before any callback runs.
    return KillWhere([id](const Slot& s) { return s.id == id; }, complete);
}

int TweenManager::KillTarget(const void* target, bool complete) {
    if (!target) return 0;
    return KillWhere([target](const Slot& s) { return s.target == target; }, complete);
}

int TweenManager::KillAll(bool complete) {
    // Tweens created by callbacks during the kill are not among the collected victims and survive.
    return KillWhere([](const Slot&) { return true; }, complete);
}

bool TweenManager::IsTweening(std::string_view id) const {
    if (id.empty()) return false;
    return AnyAlive([id](const Slot& s) { return s.id == id; });
}

bool TweenManager::IsTweeningTarget(const void* target) const {
    if (!target) return false;
    return AnyAlive([target](const Slot& s) { return s.target == target; });
}

Tween* TweenManager::Resolve(uint32_t slot, uint32_t generation) {
    if (generation == 0 || slot >= slots_.size() || slots_[slot].generation != generation) return nullptr;
    // Points into active_ or pending_, so it must not be held across anything that creates tweens
    // or runs Compact.
    return &RecordOf(slot);
}

TweenManager::Slot* TweenManager::ResolveSlot(uint32_t slot, uint32_t generation) {
    if (generation == 0 || slot >= slots_.size() || slots_[slot].generation != generation) return nullptr;
    // Slots live in a deque that only grows at its end, so this pointer stays valid when tweens
    // are created.
    return &slots_[slot];
}

uint32_t TweenManager::AcquireSlot() {
    if (!freeSlots_.empty()) {
        uint32_t slot = freeSlots_.back();
        freeSlots_.pop_back();
        // The slot keeps the generation MarkDead gave it, so handles to its former tween do not
        // match the new one.
        return slot;
    }
    slots_.emplace_back();
    return static_cast<uint32_t>(slots_.size() - 1);
}

void TweenManager::Release(uint32_t slotIndex) {
    Slot& slot = slots_[slotIndex];
    slot.pending = false;
    slot.id.clear();
    slot.target = nullptr;
    slot.getter = nullptr;
    slot.onComplete = nullptr;
    slot.onKill = nullptr;
    // A boxed setter is freed here and not at the kill, because Finish may still call it through
    // the pointer in the dead record.
    slot.heapSetter.reset();
    slot.path.clear();
    freeSlots_.push_back(slotIndex);
}

void TweenManager::Compact() {
    if (anyDead_) {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < active_.size(); ++i) {
            if (active_[i].flags & Tween::kDead) {
                Release(active_[i].slot);
                continue;
            }
            if (kept != i) active_[kept] = active_[i];
            // Survivors slide down in order, and each slot must follow its record: with [A, dead
            // B, C], C moves from 2 to 1 and its slot's index becomes 1.
            slots_[active_[kept].slot].index = static_cast<uint32_t>(kept);
            ++kept;
        }
        active_.resize(kept);
        anyDead_ = false;
    }
    // Appending after the survivors keeps active_ in creation order. Tweens killed before their
    // first update are released without ever entering it.
    for (const Tween& tween : pending_) {
        if (tween.flags & Tween::kDead) {
            Release(tween.slot);
            continue;
        }
        Slot& slot = slots_[tween.slot];
        slot.pending = false;
        slot.index = static_cast<uint32_t>(active_.size());
        active_.push_back(tween);
    }
    pending_.clear();
}

}  // namespace engine
