#include "engine/routine/Routine.h"

#include <exception>
#include <string>

#include "engine/base/Log.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    if (!p.nested) {
        p.ended |= kFinished;
        return std::noop_coroutine();
    }
    // The parent continues, unless the routine as a whole failed (see unhandled_exception).
    Handle outermost = OutermostOf(p.link);
    if (outermost.promise().Finished()) return std::noop_coroutine();
    outermost.promise().link = p.link;
    p.link.promise().waitKind = WaitKind::NextFrame;  // see promise_type::Note
    return p.link;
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
    OutermostOf(Handle::from_promise(*this)).promise().ended |= kFinished;
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    promise_type& child = handle_.promise();
    child.nested = true;
    child.link = parent;
    OutermostOf(parent).promise().link = handle_;
    return handle_;
}

RoutineHost::~RoutineHost() {
    if (!Empty() && scheduler) scheduler->StopAll(*this);
}

}  // namespace engine
