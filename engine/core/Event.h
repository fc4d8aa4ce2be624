// Multicast event: handlers are added and removed by token and invoked in the order they were added.
//
// Changing the handlers during an invocation is safe and follows one rule: an invocation calls exactly
// the handlers that were there when it began, in order (one removed meanwhile is still called by it, as
// with a snapshot of the list); handlers added meanwhile wait until the outermost invocation has ended.
// Nothing is copied to achieve it: removal during an invocation only marks a handler, additions wait in
// a side list, and both are applied when the outermost invocation ends. A handler tied to an owner
// (Add(owner, handler)) is skipped and dropped once the owner is destroyed, so it may capture the owner
// as a plain reference.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    /// Returns a token for Remove.
    int Add(Handler handler) { return Insert({}, std::move(handler)); }
    /// Like Add, but the handler drops out by itself when `owner` is destroyed (its ObjectId goes stale).
    int Add(const Object& owner, Handler handler) { return Insert(owner.GetId(), std::move(handler)); }
    void Remove(int token) {
        for (Entry& h : handlers_)
            if (h.token == token && !h.removed) Drop(h);
        std::erase_if(added_, [token](const Entry& h) { return h.token == token; });
        Compact();
    }
    bool HasHandlers() const {
        for (const Entry& h : handlers_)
            if (!h.removed && Live(h)) return true;
        for (const Entry& h : added_)
            if (Live(h)) return true;
        return false;
    }
    /// Calls the handlers in order (see the rule above). A handler that throws stops the walk and the
    /// failure passes to the caller.
    void Invoke(Args... args) const {
        const uint64_t began = ++invocations_;
        const size_t count = handlers_.size();
        struct Depth {
            const Event& e;
            explicit Depth(const Event& ev) : e(ev) { ++e.depth_; }
            ~Depth() {
                if (--e.depth_ == 0) e.Compact();
            }
        } depth(*this);
        for (size_t i = 0; i < count; ++i) {
            Entry& h = handlers_[i];  // stable: nothing is erased or added in place while depth_ > 0
            if (h.removed && h.removedAt < began) continue;
            if (!Live(h)) {
                Drop(h);
                continue;
            }
            h.handler(args...);
        }
    }
    void Clear() {
        for (Entry& h : handlers_)
            if (!h.removed) Drop(h);
        added_.clear();
        Compact();
    }

private:
    struct Entry {
        int token;
        ObjectId owner;  // zero: tied to nothing
        Handler handler;
        bool removed = false;
        uint64_t removedAt = 0;  // the invocation counter when it was removed
    };

    int Insert(ObjectId owner, Handler handler) {
        // While an invocation runs, a push onto the list it walks could move the handler being called.
        (depth_ > 0 ? added_ : handlers_).push_back({nextToken_, owner, std::move(handler)});
        return nextToken_++;
    }
    static bool Live(const Entry& h) { return h.owner.generation == 0 || Object::Resolve(h.owner); }
    void Drop(Entry& h) const {
        h.removed = true;
        h.removedAt = invocations_;
    }
    void Compact() const {
        if (depth_ > 0) return;
        std::erase_if(handlers_, [](const Entry& h) { return h.removed; });
        for (Entry& h : added_)
            handlers_.push_back(std::move(h));
        added_.clear();
    }

    // Mutable: an invocation drops the handlers of destroyed owners as it meets them.
    mutable std::vector<Entry> handlers_;
    mutable std::vector<Entry> added_;  // added during an invocation
    mutable uint64_t invocations_ = 0;
    mutable int depth_ = 0;
    int nextToken_ = 1;
};

}  // namespace engine
