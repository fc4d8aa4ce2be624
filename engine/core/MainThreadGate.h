// A way for platform answers that arrive on any thread, at any time, to reach the main-thread queue, and
// to stop reaching it once its owner is gone: the owner shuts the gate before the queue can die.
#pragma once

#include <functional>
#include <mutex>

#include "engine/core/MainThreadQueue.h"

namespace engine {

class MainThreadGate {
public:
    explicit MainThreadGate(MainThreadQueue* queue) : queue_(queue) {}

    /// Any thread. Queues `task` for the main thread, or drops it when the gate is shut.
    void Post(std::function<void()> task) {
        std::lock_guard lock(mutex_);
        if (queue_) queue_->Post(std::move(task));
    }
    /// Any thread. Later posts are dropped; a post running now finishes first.
    void Shut() {
        std::lock_guard lock(mutex_);
        queue_ = nullptr;
    }

private:
    std::mutex mutex_;
    MainThreadQueue* queue_;
};

}  // namespace engine
