// Multicast event: handlers are added and removed by token and invoked in the order they were added.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    /// Returns a token for Remove.
    int Add(Handler handler) {
        handlers_.push_back({nextToken_, std::move(handler)});
        return nextToken_++;
    }
    void Remove(int token) {
        std::erase_if(handlers_, [token](const auto& h) { return h.first == token; });
    }
    bool HasHandlers() const { return !handlers_.empty(); }
    /// Calls every handler over a copy of the list, so a handler may add or remove others. A handler
    /// that throws stops the walk and the failure passes to the caller.
    void Invoke(Args... args) const {
        auto copy = handlers_;
        for (auto& h : copy)
            h.second(args...);
    }
    void Clear() { handlers_.clear(); }

private:
    std::vector<std::pair<int, Handler>> handlers_;
    int nextToken_ = 1;
};

}  // namespace engine
