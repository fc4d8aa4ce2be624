#include "engine/routine/RoutineScheduler.h"

#include <algorithm>

namespace engine {

RoutineScheduler::RoutineScheduler() {
    waits_.owner = this;
    slots_.emplace_back();  // slot 0 is never used
}

RoutineScheduler::~RoutineScheduler() {
    // Taken out first: destroying a frame may run code that stops or starts routines.
    std::vector<std::coroutine_handle<>> roots;
    for (Slot& s : slots_) {
        if (!s.entry) continue;
        Unlink(*s.entry);
        roots.push_back(s.entry->root);
        s.entry = nullptr;
        ++s.generation;
    }
    live_ = 0;
    for (auto root : roots)
        root.destroy();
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
    e.waits = &waits_;
    e.slot = slot;
    e.generation = slots_[slot].generation;
    e.root = e.current = root;
    root.promise().entry = &e;
    e.host = &host;
    e.hostNext = host.first;
    if (host.first) host.first->hostPrev = &e;
    host.first = &e;
    ++live_;
    RoutineHandle handle{slot, e.generation};
    Resume(e);
    return handle;
}

void RoutineScheduler::Resume(RoutineEntry& e) {
    e.running = true;
    e.current.resume();
    e.running = false;
    if (e.finished || e.stopped) Release(e);
}

void RoutineScheduler::Unlink(RoutineEntry& e) {
    if (!e.host) return;
    if (e.hostPrev)
        e.hostPrev->hostNext = e.hostNext;
    else
        e.host->first = e.hostNext;
    if (e.hostNext) e.hostNext->hostPrev = e.hostPrev;
    e.host = nullptr;
    e.hostPrev = e.hostNext = nullptr;
}

void RoutineScheduler::Release(RoutineEntry& e) {
    Unlink(e);
    Slot& s = slots_[e.slot];
    s.entry = nullptr;
    if (++s.generation == 0) s.generation = 1;  // 0 stays the null handle
    freeSlots_.push_back(e.slot);
    --live_;
    e.root.destroy();  // frees the entry too; its destructors may start or stop other routines
}

void RoutineScheduler::MarkStopped(RoutineEntry& e) {
    if (e.stopped) return;
    e.stopped = true;
    if (e.running)
        Unlink(e);  // released when it next suspends
    else
        Release(e);
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!handle || handle.slot >= slots_.size()) return;
    if (RoutineEntry* e = Live(handle.slot, handle.generation)) MarkStopped(*e);
}

void RoutineScheduler::StopAll(RoutineHost& host) {
    // One at a time from the head: freeing one routine may stop others of the same host.
    while (RoutineEntry* e = host.first)
        MarkStopped(*e);
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    if (!handle || handle.slot >= slots_.size()) return false;
    const RoutineEntry* e = Live(handle.slot, handle.generation);
    return e && !e->finished && !e->stopped;
}

void RoutineScheduler::ResumeFixedStep() {
    // Routines that begin a wait of this kind while the pass runs land in the fresh list: the next pass.
    resuming_.swap(waits_.fixedStep);
    const long step = waits_.clock.fixedStep;
    for (const RoutineWaiter& w : resuming_) {
        RoutineEntry* e = Live(w.slot, w.generation);
        if (!e) continue;
        if (w.stamp >= step)
            waits_.fixedStep.push_back(w);
        else
            Resume(*e);
    }
    resuming_.clear();
}

void RoutineScheduler::ResumeTimers(std::vector<RoutineTimer>& heap, double now) {
    const long frame = waits_.clock.frame;
    // Waits begun this frame are held back even when already due; they rejoin the heap afterwards.
    while (!heap.empty() && heap.front().until <= now) {
        std::pop_heap(heap.begin(), heap.end());
        RoutineTimer t = heap.back();
        heap.pop_back();
        RoutineEntry* e = Live(t.slot, t.generation);
        if (!e) continue;
        if (t.frame >= frame)
            notYet_.push_back(t);
        else
            Resume(*e);
    }
    for (const RoutineTimer& t : notYet_) {
        heap.push_back(t);
        std::push_heap(heap.begin(), heap.end());
    }
    notYet_.clear();
}

void RoutineScheduler::ResumeAfterUpdate() {
    const long frame = waits_.clock.frame;
    resuming_.swap(waits_.nextFrame);
    for (const RoutineWaiter& w : resuming_) {
        RoutineEntry* e = Live(w.slot, w.generation);
        if (!e) continue;
        if (w.stamp >= frame)
            waits_.nextFrame.push_back(w);
        else
            Resume(*e);
    }
    resuming_.clear();

    ResumeTimers(waits_.seconds, waits_.clock.time);
    ResumeTimers(waits_.realtime, waits_.clock.realtime);

    resuming_.swap(waits_.until);
    for (const RoutineWaiter& w : resuming_) {
        RoutineEntry* e = Live(w.slot, w.generation);
        if (!e) continue;
        const std::function<bool()>* p = w.predicate;
        if (w.stamp < frame && (!p || !*p || (*p)()))
            Resume(*e);
        else if (Live(w.slot, w.generation))  // the predicate may have stopped it
            waits_.until.push_back(w);
    }
    resuming_.clear();
}

void RoutineScheduler::ResumeEndOfFrame() {
    resuming_.swap(waits_.endOfFrame);
    for (const RoutineWaiter& w : resuming_)
        if (RoutineEntry* e = Live(w.slot, w.generation)) Resume(*e);
    resuming_.clear();
}

}  // namespace engine
