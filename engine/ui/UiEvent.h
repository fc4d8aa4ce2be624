// The event a control raises (a button's click, a toggle's change): listeners are called in the order
// they were added, over a copy of the list, so a listener may add or remove listeners (or destroy the
// control) while it runs.
#pragma once

#include <functional>
#include <utility>

#include "engine/core/Event.h"

namespace engine {

template <class... Args>
class UiEvent {
public:
    /// Returns a token for RemoveListener.
    int AddListener(std::function<void(Args...)> listener) { return event_.Add(std::move(listener)); }
    void RemoveListener(int token) { event_.Remove(token); }
    void RemoveAllListeners() { event_.Clear(); }
    bool HasListeners() const { return event_.HasHandlers(); }
    void Invoke(Args... args) const { event_.Invoke(args...); }

private:
    Event<Args...> event_;
};

}  // namespace engine
