// The running engine's pool, where its objects and the containers they own take their memory from.
#pragma once

#include <cstddef>

#include "engine/base/BlockPool.h"

namespace engine {

/// The pool of the running engine.
BlockPool& RunningPool();

/// An allocator for containers that objects own (a game object's list of components), drawing from the
/// running engine's pool like the objects themselves.
template <class T>
struct PoolAllocator {
    using value_type = T;
    PoolAllocator() = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) {}
    T* allocate(std::size_t n) { return static_cast<T*>(RunningPool().Allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) { RunningPool().Free(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const PoolAllocator<U>&) const {
        return true;
    }
};

}  // namespace engine
