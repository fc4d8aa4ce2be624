#include "engine/routine/RoutineScheduler.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Time.h"

namespace engine {
namespace {
RoutineScheduler* g_current = nullptr;
}

RoutineScheduler::RoutineScheduler() : previous_(g_current) { g_current = this; }

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : entries_)
        if (e->root) e->root.destroy();
    g_current = previous_;
}

RoutineScheduler& RoutineScheduler::Current() {
    assert(g_current && "no engine is running");
    return *g_current;
}

RoutineHandle RoutineScheduler::Start(ObjectId host, Routine routine) {
    if (!routine.Valid()) return {};
    auto entry = std::make_unique<RoutineEntry>();
    entry->serial = nextSerial_++;
    entry->host = host;
    entry->root = routine.Release();
    entry->current = entry->root;
    entry->root.promise().entry = entry.get();
    RoutineEntry& e = *entry;
    entries_.push_back(std::move(entry));
    RoutineHandle handle{e.serial};
    Resume(e);
    return handle;
}

void RoutineScheduler::Resume(RoutineEntry& e) {
    ++depth_;
    e.running = true;
    e.current.resume();
    e.running = false;
    --depth_;
    if (depth_ == 0) Sweep();
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    for (auto& e : entries_)
        if (e->serial == handle.serial) e->stopped = true;
    if (depth_ == 0) Sweep();
}

void RoutineScheduler::StopAll(ObjectId host) {
    for (auto& e : entries_)
        if (e->host == host) e->stopped = true;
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
    std::erase_if(entries_, [](const std::unique_ptr<RoutineEntry>& e) {
        if ((!e->finished && !e->stopped) || e->running) return false;
        e->root.destroy();
        return true;
    });
}

template <class Ready>
void RoutineScheduler::ResumeWhere(Ready&& ready) {
    ++phaseStamp_;
    ++depth_;
    // Routines started during this phase are appended and wait for the next one.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineEntry& e = *entries_[i];
        if (e.finished || e.stopped) continue;
        if (!Object::Resolve(e.host)) {
            e.stopped = true;  // host destroyed: its routines die with it
            continue;
        }
        if (ready(e.current.promise().wait)) Resume(e);
    }
    --depth_;
    Sweep();
}

void RoutineScheduler::ResumeFixedStep() {
    ResumeWhere([](const WaitState& w) {
        return w.kind == WaitKind::FixedStep && Time::fixedStepCount() > w.fixedStep;
    });
}

void RoutineScheduler::ResumeAfterUpdate() {
    ResumeWhere([](const WaitState& w) {
        if (Time::frameCount() <= w.frame) return false;
        switch (w.kind) {
            case WaitKind::NextFrame: return true;
            case WaitKind::Seconds: return Time::time() >= w.until;
            case WaitKind::SecondsRealtime: return Time::realtimeSinceStartup() >= w.until;
            case WaitKind::Until: return !w.predicate || w.predicate();
            default: return false;
        }
    });
}

void RoutineScheduler::ResumeEndOfFrame() {
    const long stamp = phaseStamp_ + 1;  // the stamp ResumeWhere is about to take
    ResumeWhere([stamp](const WaitState& w) { return w.kind == WaitKind::EndOfFrame && w.phaseStamp < stamp; });
}

}  // namespace engine
