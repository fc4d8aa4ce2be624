#include "engine/routine/RoutineScheduler.h"

#include <algorithm>

#include "engine/base/Assert.h"

namespace engine {

using Promise = Routine::promise_type;

RoutineScheduler::RoutineScheduler() {
    ENGINE_ASSERT(!running_, "one routine scheduler runs at a time");
    running_ = this;
    slots_.emplace_back();  // slot 0 is never used
}

BlockPool& RoutineScheduler::RunningFrames() {
    ENGINE_ASSERT(running_, "routines are made while an engine runs");
    return running_->frames_;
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
        for (auto* waiting : {&list->waiting, &list->joining})
            for (Handle routine : *waiting)
                if (routine.promise().status.flags & Promise::kStopped)
                    doomed.push_back(Routine::OutermostOf(routine));
    live_ = 0;
    for (Handle routine : doomed)
        routine.destroy();  // its destructors may start or stop other routines
    running_ = nullptr;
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

void RoutineScheduler::Settle(Handle resumed) {
    const Handle outermost = Routine::OutermostOf(resumed);
    Promise& o = outermost.promise();
    // A nested routine that returned hands over to its parent, which goes on at once, as if it had never
    // waited (and frees it); one that failed took the whole routine with it.
    for (;;) {
        const Handle innermost = o.link;
        const Promise& i = innermost.promise();
        if (innermost == outermost || !(i.status.flags & Promise::kFinished) ||
            (o.status.flags & Promise::kFinished))
            break;
        const Handle parent = i.link;
        o.link = parent;
        Promise::Status& status = parent.promise().status;
        status = {WaitKind::NextFrame, static_cast<uint8_t>((o.status.flags & Promise::kStopped))};
        parent.resume();
    }
    const uint8_t flags = o.status.flags;
    if ((flags & Promise::kFinished) && !(flags & Promise::kStopped))
        Retire(o.slot);  // stopped: retired then
    if (flags & (Promise::kFinished | Promise::kStopped))
        outermost.destroy();  // its destructors may start or stop other routines
    else
        File(outermost);
}

void RoutineScheduler::File(Handle outermost) {
    const uint32_t slot = outermost.promise().slot;
    Slot& s = slots_[slot];
    s.byHandle = false;
    const Handle innermost = outermost.promise().link;
    const Promise& wait = innermost.promise();
    switch (wait.status.waitKind) {
        case WaitKind::NextFrame:
            s.stamp = clock_.frame;
            nextFrame_.joining.push_back(innermost);
            return;
        case WaitKind::FixedStep:
            s.stamp = clock_.fixedStep;
            s.byHandle = true;
            fixedStep_.push_back({slot, s.generation});
            return;
        case WaitKind::EndOfFrame:
            s.stamp = clock_.frame;
            endOfFrame_.joining.push_back(innermost);
            return;
        case WaitKind::Seconds:
            StartTimer(seconds_, clock_.time + wait.seconds, slot);
            return;
        case WaitKind::SecondsRealtime:
            StartTimer(realtime_, clock_.realtime + wait.seconds, slot);
            return;
        case WaitKind::Until:
            s.stamp = clock_.frame;
            until_.joining.push_back(innermost);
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

void RoutineScheduler::MarkStopped(Handle outermost) {
    Promise& o = outermost.promise();
    if (o.status.flags & (Promise::kFinished | Promise::kStopped)) return;
    o.status.flags |= Promise::kStopped;
    o.link.promise().status.flags |= Promise::kStopped;  // the innermost, which the scheduler reads
    const bool byHandle = slots_[o.slot].byHandle;
    Retire(o.slot);
    // A routine filed by handle is dropped by its list without a look; one filed by address is freed
    // when its list is walked, and one executing is freed when it suspends.
    if (byHandle) outermost.destroy();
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
    return routine && !(routine.promise().status.flags & (Promise::kFinished | Promise::kStopped));
}

void RoutineScheduler::Resume(Handle innermost) {
    Promise::Status& status = innermost.promise().status;
    status = {WaitKind::NextFrame, status.flags};  // what a wait that notes nothing means
    innermost.resume();
}

template <WaitKind kind>
void RoutineScheduler::Pass(WaitList& list, long since) {
    // The joiners come behind the routines already waiting, which began first; those begun before
    // `since` are walked now, the others only in the next pass. One stopped meanwhile goes at once.
    std::vector<Handle>& waiting = list.waiting;
    size_t due = waiting.size();
    for (Handle routine : list.joining) {
        if (routine.promise().status.flags & Promise::kStopped) {
            Routine::OutermostOf(routine).destroy();
            continue;
        }
        waiting.push_back(routine);
        if (slots_[routine.promise().slot].stamp < since) due = waiting.size();
    }
    list.joining.clear();
    // Whatever the resumed routines start or file goes to the joiners, so the walked list stays put.
    Handle* const first = waiting.data();
    Handle* const kept = Walk<kind>(first, first + due);
    waiting.erase(waiting.begin() + (kept - first), waiting.begin() + static_cast<long>(due));
}

// Out of line: inlined into its phase, the loop runs short of registers and keeps its counters in memory.
template <WaitKind kind>
[[gnu::noinline]] RoutineScheduler::Handle* RoutineScheduler::Walk(Handle* next, Handle* const end) {
    Handle* kept = next;
    for (; next != end; ++next) {
        const Handle routine = *next;  // the innermost running routine: the one to resume
        Promise& p = routine.promise();
        if (p.status.flags & Promise::kStopped) [[unlikely]] {
            Routine::OutermostOf(routine).destroy();
            continue;
        }
        if constexpr (kind == WaitKind::Until) {  // checked once a frame until it holds
            const bool ready = !p.predicate || !*p.predicate || (*p.predicate)();
            if (p.status.flags & Promise::kStopped) {  // its predicate stopped it
                Routine::OutermostOf(routine).destroy();
                continue;
            }
            if (!ready) {
                *kept++ = routine;
                continue;
            }
        }
        // A routine in the next-frame list noted that wait last: nothing to set (see promise_type::Note).
        if constexpr (kind == WaitKind::NextFrame)
            routine.resume();
        else
            Resume(routine);
        // The common loop `for (;;) { ...; co_await WaitForNextFrame{}; }` stays where it is.
        if (StillWaits(p.status, kind)) [[likely]]
            *kept++ = routine;
        else
            Settle(routine);
    }
    return kept;
}

void RoutineScheduler::ResumeFiled(Handle outermost) {
    slots_[outermost.promise().slot].byHandle = false;  // executing: a stop now waits for it to suspend
    const Handle innermost = outermost.promise().link;
    Resume(innermost);
    Settle(innermost);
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
    Pass<WaitKind::NextFrame>(nextFrame_, frame);
    ResumeTimers(seconds_, clock_.time);
    ResumeTimers(realtime_, clock_.realtime);
    Pass<WaitKind::Until>(until_, frame);
}

void RoutineScheduler::ResumeEndOfFrame() {
    // Every wait begun before the pass ends in it, whatever frame it began in; one begun during the pass
    // waits for the next frame's.
    Pass<WaitKind::EndOfFrame>(endOfFrame_, clock_.frame + 1);
}

}  // namespace engine
