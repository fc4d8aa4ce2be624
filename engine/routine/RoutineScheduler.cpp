#include "engine/routine/RoutineScheduler.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Time.h"

namespace engine {
namespace {
RoutineScheduler* g_current = nullptr;
}

RoutineScheduler::RoutineScheduler() : previous_(g_current) {
    g_current = this;
}

RoutineScheduler::~RoutineScheduler() {
    for (RoutineEntry* e : std::exchange(entries_, {}))
        e->root.destroy();
    g_current = previous_;
}

RoutineScheduler& RoutineScheduler::Current() {
    assert(g_current && "no engine is running");
    return *g_current;
}

RoutineHandle RoutineScheduler::Start(ObjectId host, Routine routine) {
    if (!routine.Valid()) return {};
    Routine::Handle root = routine.Release();
    RoutineEntry& e = root.promise().ownEntry;
    e.serial = nextSerial_++;
    e.host = host;
    e.root = e.current = root;
    e.wait = &root.promise().wait;
    root.promise().entry = &e;
    entries_.push_back(&e);
    RoutineHandle handle{e.serial};
    Resume(e);
    return handle;
}

void RoutineScheduler::Enqueue(RoutineEntry& e) {
    if (e.finished || e.stopped) {
        anyEnded_ = true;
        return;
    }
    switch (e.wait->kind) {
        case WaitKind::FixedStep:
            waiting_[kFixedStep].push_back(&e);
            break;
        case WaitKind::EndOfFrame:
            waiting_[kEndOfFrame].push_back(&e);
            break;
        case WaitKind::NextFrame:
        case WaitKind::Seconds:
        case WaitKind::SecondsRealtime:
        case WaitKind::Until:
            waiting_[kAfterUpdate].push_back(&e);
            break;
        case WaitKind::None:
        case WaitKind::Nested:
            break;  // a nested routine's own wait is what the entry waits for
    }
}

void RoutineScheduler::Resume(RoutineEntry& e) {
    ++depth_;
    e.running = true;
    e.current.resume();
    e.running = false;
    --depth_;
    Enqueue(e);
    if (depth_ == 0 && anyEnded_) Sweep();
}

void RoutineScheduler::MarkStopped(RoutineEntry& e) {
    e.stopped = true;
    anyEnded_ = true;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    for (auto& e : entries_)
        if (e->serial == handle.serial) MarkStopped(*e);
    if (depth_ == 0) Sweep();
}

void RoutineScheduler::StopAll(ObjectId host) {
    for (auto& e : entries_)
        if (e->host == host) MarkStopped(*e);
    if (depth_ == 0) Sweep();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const auto& e) {
        return e->serial == handle.serial && !e->finished && !e->stopped;
    });
}

size_t RoutineScheduler::Count() const {
    return std::count_if(entries_.begin(), entries_.end(),
                         [](const auto& e) { return !e->finished && !e->stopped; });
}

void RoutineScheduler::Sweep() {
    if (!anyEnded_) return;
    anyEnded_ = false;
    auto ended = [](const RoutineEntry* e) { return (e->finished || e->stopped) && !e->running; };
    for (auto& list : waiting_)
        std::erase_if(list, ended);
    std::erase_if(entries_, [&](RoutineEntry* e) {
        if (!ended(e)) return false;
        e->root.destroy();  // frees the entry too
        return true;
    });
    // A routine still executing when it was stopped is swept once it suspends.
    for (auto& e : entries_)
        if (e->finished || e->stopped) anyEnded_ = true;
}

template <class Ready>
void RoutineScheduler::ResumePhase(Phase phase, Ready&& ready) {
    ++RoutinePhase::stamp;
    ++depth_;
    // Routines that begin a wait of this phase while it runs land in the fresh list: the next pass.
    resuming_.swap(waiting_[phase]);
    for (RoutineEntry* e : resuming_) {
        // Destroying or disabling a host stops its routines at once, so no host check is needed here.
        if (e->finished || e->stopped) continue;
        if (ready(*e->wait))
            Resume(*e);
        else
            waiting_[phase].push_back(e);
    }
    resuming_.clear();
    --depth_;
    Sweep();
}

void RoutineScheduler::ResumeFixedStep() {
    ResumePhase(kFixedStep, [](const WaitState& w) { return Time::fixedStepCount() > w.fixedStep; });
}

void RoutineScheduler::ResumeAfterUpdate() {
    ResumePhase(kAfterUpdate, [](const WaitState& w) {
        if (Time::frameCount() <= w.frame) return false;
        switch (w.kind) {
            case WaitKind::NextFrame:
                return true;
            case WaitKind::Seconds:
                return Time::time() >= w.until;
            case WaitKind::SecondsRealtime:
                return Time::realtimeSinceStartup() >= w.until;
            case WaitKind::Until:
                return !w.predicate || !*w.predicate || (*w.predicate)();
            default:
                return false;
        }
    });
}

void RoutineScheduler::ResumeEndOfFrame() {
    const long stamp = RoutinePhase::stamp + 1;  // the stamp ResumePhase is about to take
    ResumePhase(kEndOfFrame, [stamp](const WaitState& w) { return w.phaseStamp < stamp; });
}

}  // namespace engine
