#include "engine/routine/RoutineScheduler.h"

#include <algorithm>

namespace engine {

RoutineScheduler::RoutineScheduler() {
    slots_.emplace_back();  // slot 0 is never used
}

RoutineScheduler::~RoutineScheduler() {
    // Taken out first: destroying a frame may run code that stops or starts routines.
    std::vector<Handle> doomed;
    for (uint32_t slot = 1; slot < slots_.size(); ++slot) {
        if (!slots_[slot].routine) continue;
        doomed.push_back(slots_[slot].routine);
        Unlink(slot);
        slots_[slot].routine = {};
        ++slots_[slot].generation;
    }
    // Stopped routines waiting to be freed by a list walk.
    for (WaitList* list : {&nextFrame_, &endOfFrame_, &until_})
        for (auto* routines : {&list->waiting, &list->joining})
            for (Handle routine : *routines)
                if (routine.promise().Stopped()) doomed.push_back(routine);
    live_ = 0;
    for (Handle routine : doomed)
        routine.destroy();  // its destructors may start or stop other routines
}

RoutineHandle RoutineScheduler::Start(RoutineHost& host, Routine routine) {
    if (!routine.Valid()) return {};
    Handle root = routine.Release();
    uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& s = slots_[slot];
    s.routine = root;
    s.host = &host;
    s.prev = 0;
    s.next = host.first;
    if (host.first) slots_[host.first].prev = slot;
    host.first = slot;
    host.scheduler = this;
    root.promise().slot = slot;
    root.promise().link = root;
    ++live_;
    const RoutineHandle handle{slot, s.generation};
    root.resume();
    Settle(root);
    return handle;
}

void RoutineScheduler::Settle(Handle routine) {
    Routine::promise_type& p = routine.promise();
    if (p.ended == Routine::promise_type::kFinished) Retire(p.slot);  // a stopped one was retired then
    if (p.ended)
        routine.destroy();  // its destructors may start or stop other routines
    else
        File(routine);
}

void RoutineScheduler::File(Handle routine) {
    const uint32_t slot = routine.promise().slot;
    Slot& s = slots_[slot];
    s.byHandle = false;
    const Routine::promise_type& wait = WaitOf(routine);
    switch (wait.waitKind) {
        case WaitKind::NextFrame:
            s.stamp = clock_.frame;
            nextFrame_.joining.push_back(routine);
            return;
        case WaitKind::FixedStep:
            s.stamp = clock_.fixedStep;
            s.byHandle = true;
            fixedStep_.push_back({slot, s.generation});
            return;
        case WaitKind::EndOfFrame:
            s.stamp = clock_.frame;
            endOfFrame_.joining.push_back(routine);
            return;
        case WaitKind::Seconds:
            StartTimer(seconds_, clock_.time + wait.seconds, slot);
            return;
        case WaitKind::SecondsRealtime:
            StartTimer(realtime_, clock_.realtime + wait.seconds, slot);
            return;
        case WaitKind::Until:
            s.stamp = clock_.frame;
            until_.joining.push_back(routine);
            return;
    }
}

void RoutineScheduler::StartTimer(std::vector<Timer>& heap, double until, uint32_t slot) {
    Slot& s = slots_[slot];
    s.stamp = clock_.frame;
    s.byHandle = true;
    heap.push_back({until, nextSequence_++, slot, s.generation});
    std::push_heap(heap.begin(), heap.end());
}

void RoutineScheduler::Unlink(uint32_t slot) {
    Slot& s = slots_[slot];
    if (!s.host) return;
    if (s.prev)
        slots_[s.prev].next = s.next;
    else
        s.host->first = s.next;
    if (s.next) slots_[s.next].prev = s.prev;
    s.host = nullptr;
}

void RoutineScheduler::Retire(uint32_t slot) {
    Unlink(slot);
    Slot& s = slots_[slot];
    s.routine = {};
    if (++s.generation == 0) s.generation = 1;  // 0 stays the null handle
    freeSlots_.push_back(slot);
    --live_;
}

void RoutineScheduler::MarkStopped(Handle routine) {
    Routine::promise_type& p = routine.promise();
    if (p.ended) return;
    p.ended = Routine::promise_type::kStopped;
    const bool byHandle = slots_[p.slot].byHandle;
    Retire(p.slot);
    // A routine filed by handle is dropped by its list without a look; one filed by address is freed
    // when its list is walked, and one executing is freed when it suspends.
    if (byHandle) routine.destroy();
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!handle || handle.slot >= slots_.size()) return;
    if (Handle routine = Live(handle.slot, handle.generation)) MarkStopped(routine);
}

void RoutineScheduler::StopAll(RoutineHost& host) {
    // One at a time from the head: freeing one routine may stop others of the same host.
    while (!host.Empty())
        MarkStopped(slots_[host.first].routine);
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    if (!handle || handle.slot >= slots_.size()) return false;
    const Handle routine = Live(handle.slot, handle.generation);
    return routine && !routine.promise().ended;
}

template <WaitKind kind, class Ready>
void RoutineScheduler::Pass(WaitList& list, long since, Ready&& isReady) {
    // The joiners come behind the routines already waiting, which began first; those begun before
    // `since` are walked now, the others only in the next pass. One stopped meanwhile goes at once.
    std::vector<Handle>& waiting = list.waiting;
    size_t due = waiting.size();
    for (Handle routine : list.joining) {
        if (routine.promise().Stopped()) {
            routine.destroy();
            continue;
        }
        waiting.push_back(routine);
        if (slots_[routine.promise().slot].stamp < since) due = waiting.size();
    }
    list.joining.clear();

    // Whatever the resumed routines start or file goes to the joiners, so the walked list stays put.
    Handle* const routines = waiting.data();
    size_t kept = 0;
    for (size_t i = 0; i < due; ++i) {
        const Handle routine = routines[i];
        Routine::promise_type& p = routine.promise();
        if (p.Stopped()) {
            routine.destroy();
            continue;
        }
        const bool ready = isReady(p);
        if (p.Stopped()) {  // its predicate stopped it
            routine.destroy();
            continue;
        }
        if (!ready) {
            routines[kept++] = routine;
            continue;
        }
        // A routine in the next-frame list noted that wait last: nothing to set (see promise_type::Note).
        if constexpr (kind == WaitKind::NextFrame)
            p.link.resume();
        else
            Resume(routine);
        // The common loop `for (;;) { ...; co_await WaitForNextFrame{}; }` stays where it is.
        if (WaitOf(routine).waitKind == kind && !p.ended) [[likely]] {
            routines[kept++] = routine;
        } else {
            Settle(routine);
        }
    }
    waiting.erase(waiting.begin() + static_cast<long>(kept), waiting.begin() + static_cast<long>(due));
}

void RoutineScheduler::Resume(Handle routine) {
    Routine::Handle innermost = routine.promise().link;
    innermost.promise().waitKind = WaitKind::NextFrame;  // what a wait that notes nothing means
    innermost.resume();
}

void RoutineScheduler::ResumeFiled(Handle routine) {
    slots_[routine.promise().slot].byHandle = false;  // executing: a stop now waits for it to suspend
    Resume(routine);
    Settle(routine);
}

void RoutineScheduler::ResumeFixedStep() {
    // Routines that begin a wait of this kind while the pass runs land in the fresh list: the next pass.
    stepping_.swap(fixedStep_);
    const long step = clock_.fixedStep;
    for (const Waiter& w : stepping_) {
        const Handle routine = Live(w.slot, w.generation);
        if (!routine) continue;
        if (slots_[w.slot].stamp >= step)
            fixedStep_.push_back(w);
        else
            ResumeFiled(routine);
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
        const Handle routine = Live(t.slot, t.generation);
        if (!routine) continue;
        if (slots_[t.slot].stamp >= frame)
            notYet_.push_back(t);
        else
            ResumeFiled(routine);
    }
    for (const Timer& t : notYet_) {
        heap.push_back(t);
        std::push_heap(heap.begin(), heap.end());
    }
    notYet_.clear();
}

void RoutineScheduler::ResumeAfterUpdate() {
    const long frame = clock_.frame;
    const auto always = [](const Routine::promise_type&) { return true; };
    Pass<WaitKind::NextFrame>(nextFrame_, frame, always);
    ResumeTimers(seconds_, clock_.time);
    ResumeTimers(realtime_, clock_.realtime);
    Pass<WaitKind::Until>(until_, frame, [](const Routine::promise_type& p) {
        const std::function<bool()>* predicate = p.link.promise().predicate;
        return !predicate || !*predicate || (*predicate)();
    });
}

void RoutineScheduler::ResumeEndOfFrame() {
    // Every wait begun before the pass ends in it, whatever frame it began in; one begun during the pass
    // waits for the next frame's.
    Pass<WaitKind::EndOfFrame>(endOfFrame_, clock_.frame + 1, [](const Routine::promise_type&) { return true; });
}

}  // namespace engine
