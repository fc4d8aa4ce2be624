#include "engine/routine/Routine.h"

#include <exception>
#include <string>

#include "engine/base/Log.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {

void* Routine::promise_type::operator new(std::size_t size) {
    return RoutineScheduler::RunningFrames().Allocate(size);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) {
    // Routines go before their scheduler, so its pool is still there.
    RoutineScheduler::RunningFrames().Free(frame, size);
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
    status.flags |= kFinished;
    OutermostOf(Handle::from_promise(*this)).promise().status.flags |= kFinished;
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    promise_type& child = handle_.promise();
    promise_type& outermost = OutermostOf(parent).promise();
    child.nested = true;
    child.link = parent;
    child.slot = parent.promise().slot;
    child.status.flags = outermost.status.flags & promise_type::kStopped;
    parent.promise().status.flags |= promise_type::kNesting;
    outermost.link = handle_;
    return handle_;
}

RoutineHost::~RoutineHost() {
    if (!Empty() && scheduler) scheduler->StopAll(*this);
}

}  // namespace engine
