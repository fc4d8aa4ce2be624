// The way answers that arrive on any thread, at any time, reach the running engine's main-thread queue.
// The engine owns the gate and shuts it as it shuts down, before its queue goes; copies of the gate held
// by other threads stay safe to use after that (their posts are dropped).
//
//   // Main thread: the answer runs on the main thread, and only if `*this` still exists by then.
//   service->Fetch(Engine::Get().Gate().Answer<Result>(*this, [](Loader& self, Result r) { self.Use(r); }));
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <tuple>
#include <utility>

#include "engine/core/MainThreadQueue.h"
#include "engine/core/Ref.h"

namespace engine {

class MainThreadGate {
public:
    /// A gate that drops everything (what a default-constructed copy holds).
    MainThreadGate() = default;

    /// Any thread. Queues `task` for the main thread, or drops it once the engine shut the gate.
    void Post(std::function<void()> task) const {
        if (!door_) return;
        std::lock_guard lock(door_->mutex);
        if (door_->queue) door_->queue->Post(std::move(task));
    }

    /// Any thread. False once the engine has shut the gate.
    bool IsOpen() const {
        if (!door_) return false;
        std::lock_guard lock(door_->mutex);
        return door_->queue != nullptr;
    }

    /// Wraps a handler for a platform answer. Calling the wrapper (on any thread, at any time) posts
    /// `handler(owner, args...)` to the main thread; it runs there in the next drain unless `owner` was
    /// destroyed meanwhile or the engine has shut down. Arguments are copied into the posted task.
    template <class... Args, class Owner, class Handler>
    std::function<void(Args...)> Answer(Owner& owner, Handler handler) const {
        return [gate = *this, ref = Ref<Owner>(&owner), handler = std::move(handler)](Args... args) {
            gate.Post([ref, handler, values = std::make_tuple(std::move(args)...)]() mutable {
                if (Owner* alive = ref.Get())
                    std::apply([&](auto&... v) { handler(*alive, std::move(v)...); }, values);
            });
        };
    }

private:
    friend class Engine;
    struct Door {
        std::mutex mutex;
        MainThreadQueue* queue;
        explicit Door(MainThreadQueue* q) : queue(q) {}
    };
    explicit MainThreadGate(std::shared_ptr<Door> door) : door_(std::move(door)) {}
    /// Main thread, by the engine at shutdown: later posts are dropped; a post running now finishes first.
    void Shut() const {
        std::lock_guard lock(door_->mutex);
        door_->queue = nullptr;
    }

    std::shared_ptr<Door> door_;
};

}  // namespace engine
