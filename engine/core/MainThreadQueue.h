// Work posted from other threads (the network client, service completions) to run on the main thread.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
public:
    /// Any thread. The task runs on the main thread during the next frame's drain.
    void Post(std::function<void()> task) {
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
    }

    /// Main thread, once per frame (the engine loop calls it before Update). Tasks posted while draining
    /// wait for the next frame, so a task that posts itself cannot starve the frame.
    void Drain() {
        {
            std::lock_guard lock(mutex_);
            if (tasks_.empty()) return;
            batch_.swap(tasks_);
        }
        // Swapped back and forth, both buffers keep their capacity: a steady frame allocates nothing.
        for (auto& task : batch_)
            task();
        batch_.clear();
    }

    bool Empty() const {
        std::lock_guard lock(mutex_);
        return tasks_.empty();
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> tasks_;
    std::vector<std::function<void()>> batch_;  // main thread only
};

}  // namespace engine
