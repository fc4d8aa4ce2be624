#include "engine/routine/RoutineScheduler.h"

#include <algorithm>
#include <limits>

namespace engine {

RoutineScheduler::RoutineScheduler() {
    slots_.emplace_back();  // slot 0 is never used
}

RoutineScheduler::~RoutineScheduler() {
    // Taken out first: destroying a frame may run code that stops or starts routines.
    std::vector<RoutineEntry*> doomed;
    for (Slot& s : slots_) {
        if (!s.entry) continue;
        Unlink(*s.entry);
        doomed.push_back(s.entry);
        s.entry = nullptr;
        ++s.generation;
    }
    // Stopped routines waiting to be freed by a list walk.
    for (auto* list : {&nextFrame_, &endOfFrame_, &until_})
        for (RoutineEntry* e : *list)
            if (e->stopped) doomed.push_back(e);
    live_ = 0;
    for (RoutineEntry* e : doomed)
        Free(*e);
}

RoutineHandle RoutineScheduler::Start(RoutineHost& host, Routine routine) {
    if (!routine.Valid()) return {};
    Routine::Handle root = routine.Release();
    RoutineEntry& e = root.promise().ownEntry;
    uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    slots_[slot].entry = &e;
    e.slot = slot;
    e.generation = slots_[slot].generation;
    e.current = root;
    root.promise().entry = &e;
    host.scheduler = this;
    e.link.prev = &host.anchor;
    e.link.next = host.anchor.next;
    host.anchor.next->prev = &e.link;
    host.anchor.next = &e.link;
    ++live_;
    RoutineHandle handle{slot, e.generation};
    e.current.resume();
    Settle(e);
    return handle;
}

void RoutineScheduler::Settle(RoutineEntry& e) {
    if (e.finished && !e.stopped) Retire(e);
    if (e.finished || e.stopped)
        Free(e);
    else
        File(e);
}

void RoutineScheduler::File(RoutineEntry& e) {
    e.byHandle = false;
    switch (e.kind) {
        case WaitKind::NextFrame:
            e.stamp = clock_.frame;
            nextFrame_.push_back(&e);
            return;
        case WaitKind::FixedStep:
            e.stamp = clock_.fixedStep;
            e.byHandle = true;
            fixedStep_.push_back({e.slot, e.generation});
            return;
        case WaitKind::EndOfFrame:
            endOfFrame_.push_back(&e);
            return;
        case WaitKind::Seconds:
            StartTimer(seconds_, clock_.time + e.seconds, e);
            return;
        case WaitKind::SecondsRealtime:
            StartTimer(realtime_, clock_.realtime + e.seconds, e);
            return;
        case WaitKind::Until:
            e.stamp = clock_.frame;
            until_.push_back(&e);
            return;
    }
}

void RoutineScheduler::StartTimer(std::vector<Timer>& heap, double until, RoutineEntry& e) {
    e.stamp = clock_.frame;
    e.byHandle = true;
    heap.push_back({until, nextSequence_++, e.slot, e.generation});
    std::push_heap(heap.begin(), heap.end());
}

void RoutineScheduler::Unlink(RoutineEntry& e) {
    if (!e.link.next) return;
    e.link.prev->next = e.link.next;
    e.link.next->prev = e.link.prev;
    e.link.prev = e.link.next = nullptr;
}

void RoutineScheduler::Retire(RoutineEntry& e) {
    Unlink(e);
    Slot& s = slots_[e.slot];
    s.entry = nullptr;
    if (++s.generation == 0) s.generation = 1;  // 0 stays the null handle
    freeSlots_.push_back(e.slot);
    --live_;
}

void RoutineScheduler::Free(RoutineEntry& e) {
    // Frees the entry too; the frame's destructors may start or stop other routines.
    Routine::promise_type::RootOf(e).destroy();
}

void RoutineScheduler::MarkStopped(RoutineEntry& e) {
    if (e.stopped || e.finished) return;
    e.stopped = true;
    Retire(e);
    // A routine filed by handle is dropped by its list without a look; one filed by address is freed
    // when its list is walked, and one executing is freed when it suspends.
    if (e.byHandle) Free(e);
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!handle || handle.slot >= slots_.size()) return;
    if (RoutineEntry* e = Live(handle.slot, handle.generation)) MarkStopped(*e);
}

void RoutineScheduler::StopAll(RoutineHost& host) {
    // One at a time from the head: freeing one routine may stop others of the same host. A link is the
    // first member of its entry.
    while (!host.Empty())
        MarkStopped(*reinterpret_cast<RoutineEntry*>(host.anchor.next));
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    if (!handle || handle.slot >= slots_.size()) return false;
    const RoutineEntry* e = Live(handle.slot, handle.generation);
    return e && !e->finished && !e->stopped;
}

template <class Ready>
void RoutineScheduler::Pass(std::vector<RoutineEntry*>& list, WaitKind kind, long now, Ready&& ready) {
    const size_t count = list.size();
    size_t kept = 0;
    // By index: routines started during the pass may grow the list.
    for (size_t i = 0; i < count; ++i) {
        RoutineEntry* e = list[i];
        if (e->stopped) {
            Free(*e);
            continue;
        }
        const bool due = e->stamp < now && ready(*e);
        if (e->stopped) {  // its predicate stopped it
            Free(*e);
            continue;
        }
        if (!due) {
            list[kept++] = e;
            continue;
        }
        e->current.resume();
        // The common loop `for (;;) { ...; co_await WaitForNextFrame{}; }` stays where it is.
        if (e->kind == kind && !e->finished && !e->stopped) [[likely]] {
            e->stamp = now;
            list[kept++] = e;
        } else {
            Settle(*e);
        }
    }
    list.erase(list.begin() + static_cast<long>(kept), list.begin() + static_cast<long>(count));
}

void RoutineScheduler::ResumeFixedStep() {
    // Routines that begin a wait of this kind while the pass runs land in the fresh list: the next pass.
    stepping_.swap(fixedStep_);
    const long step = clock_.fixedStep;
    for (const Waiter& w : stepping_) {
        RoutineEntry* e = Live(w.slot, w.generation);
        if (!e) continue;
        if (e->stamp >= step) {
            fixedStep_.push_back(w);
            continue;
        }
        e->byHandle = false;  // executing: a stop now waits for it to suspend
        e->current.resume();
        Settle(*e);
    }
    stepping_.clear();
}

void RoutineScheduler::ResumeTimers(std::vector<Timer>& heap, double now) {
    const long frame = clock_.frame;
    // Waits begun this frame are held back even when already due; they rejoin the heap afterwards.
    while (!heap.empty() && heap.front().until <= now) {
        std::pop_heap(heap.begin(), heap.end());
        const Timer t = heap.back();
        heap.pop_back();
        RoutineEntry* e = Live(t.slot, t.generation);
        if (!e) continue;
        if (e->stamp >= frame) {
            notYet_.push_back(t);
            continue;
        }
        e->byHandle = false;
        e->current.resume();
        Settle(*e);
    }
    for (const Timer& t : notYet_) {
        heap.push_back(t);
        std::push_heap(heap.begin(), heap.end());
    }
    notYet_.clear();
}

void RoutineScheduler::ResumeAfterUpdate() {
    const long frame = clock_.frame;
    Pass(nextFrame_, WaitKind::NextFrame, frame, [](const RoutineEntry&) { return true; });
    ResumeTimers(seconds_, clock_.time);
    ResumeTimers(realtime_, clock_.realtime);
    Pass(until_, WaitKind::Until, frame, [](const RoutineEntry& e) {
        const std::function<bool()>* p = e.predicate;
        return !p || !*p || (*p)();
    });
}

void RoutineScheduler::ResumeEndOfFrame() {
    // Every wait begun before the pass ends in it, whatever frame it began in. A routine that waits again
    // from inside the pass is stamped with this pass's mark and so ends in the next frame's pass: a mark
    // that no stamp can reach (the largest long) would hold such a loop after its second turn.
    Pass(endOfFrame_, WaitKind::EndOfFrame, clock_.frame + 1, [](const RoutineEntry&) { return true; });
}

}  // namespace engine
