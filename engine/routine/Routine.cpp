/*
 * Passes control between nested routines without going through the scheduler. Awaiting a child
 * starts it in its parent's place and points the shared entry's `current` at it; when the child
 * ends, the parent continues at once.
 */
#include "engine/routine/Routine.h"

#include <exception>
#include <string>

#include "engine/base/Log.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    // A failed child has already set `finished`, so its waiting parent is not resumed. The no-op
    // handle returns control to whoever called resume(), and the scheduler's Settle then frees the
    // outermost frame.
    if (p.parent && p.entry && !p.entry->finished) {
        p.entry->current = p.parent;
        return p.parent;
    }
    if (p.entry) p.entry->finished = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    // A failing routine stops as a whole (its parents do not continue), and the failure is logged.
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("Routine stopped by an error: ") + e.what());
    } catch (...) {
        Log::Error("Routine stopped by an unknown error");
    }
    if (entry) entry->finished = true;
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    promise_type& child = handle_.promise();
    child.parent = parent;
    child.entry = parent.promise().entry;
    if (child.entry) child.entry->current = handle_;
    return handle_;
}

RoutineHost::~RoutineHost() {
    if (!Empty() && scheduler) scheduler->StopAll(*this);
}

}  // namespace engine
