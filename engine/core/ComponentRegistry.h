// The components of one type that a system serves (canvases; colliders, agents and renderers next),
// one registry per engine: Engine::Registry<T>(). A component adds itself when enabled and removes itself
// when disabled; OnDisable runs for every component before its memory goes, so nothing here dangles.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {

template <class T>
class ComponentRegistry {
public:
    void Add(T* component) { items_.push_back(component); }
    /// Keeps the order of the others (a walk in registration order stays stable).
    void Remove(T* component) {
        auto it = std::find(items_.begin(), items_.end(), component);
        if (it != items_.end()) items_.erase(it);
    }
    /// In registration order.
    const std::vector<T*>& Items() const { return items_; }
    /// A number that grows with each call: lets components of this type sort by creation.
    uint64_t NextSerial() { return nextSerial_++; }

private:
    std::vector<T*> items_;
    uint64_t nextSerial_ = 0;
};

}  // namespace engine
