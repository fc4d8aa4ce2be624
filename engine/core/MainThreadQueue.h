// Work posted from other threads (the network client, service completions) to run on the main thread.
#pragma once

#include <algorithm>
#include <cstddef>
#include <deque>
#include <functional>
#include <iterator>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
public:
    /// Tasks one drain runs at most. The main thread stays in charge of its frame whatever other threads
    /// post: what is left waits, in order, for the next frames. Posters that can flood (the network
    /// client) bound what they keep in the queue themselves.
    static constexpr std::size_t kMaxTasksPerDrain = 256;

    /// Any thread. The task runs on the main thread during a later drain, in posting order.
    void Post(std::function<void()> task) {
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
    }

    /// Main thread, once per frame (the engine loop calls it before Update). Runs up to `maxTasks` of the
    /// tasks queued when it starts; tasks posted while draining wait for the next frame, so a task that
    /// posts itself cannot starve the frame.
    void Drain(std::size_t maxTasks = kMaxTasksPerDrain) {
        {
            std::lock_guard lock(mutex_);
            if (tasks_.empty()) return;
            const auto end = tasks_.begin() + static_cast<std::ptrdiff_t>(std::min(maxTasks, tasks_.size()));
            batch_.assign(std::make_move_iterator(tasks_.begin()), std::make_move_iterator(end));
            tasks_.erase(tasks_.begin(), end);
        }
        // The batch keeps its capacity, so a steady frame allocates nothing.
        for (auto& task : batch_)
            task();
        batch_.clear();
    }

    bool Empty() const {
        std::lock_guard lock(mutex_);
        return tasks_.empty();
    }

    /// Tasks waiting (any thread; a moment's view).
    std::size_t Size() const {
        std::lock_guard lock(mutex_);
        return tasks_.size();
    }

private:
    mutable std::mutex mutex_;
    std::deque<std::function<void()>> tasks_;
    std::vector<std::function<void()>> batch_;  // main thread only; keeps its capacity between frames
};

}  // namespace engine
