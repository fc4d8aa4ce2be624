// The memory of one engine's objects: game objects and components come from slabs sorted by size,
// handed out and taken back in constant time without touching neighbouring blocks, so objects of a
// level sit densely together and unloading them costs little beyond running their hooks. Memory goes
// back to the system when the engine goes. Sanitizer builds use the system allocator instead, so that a
// use after free is still caught.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace engine {

class ObjectPool {
public:
    ObjectPool() = default;
    ~ObjectPool();
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    /// A block of at least `size` bytes, aligned for any object.
    void* Allocate(std::size_t size);
    /// Gives back a block from Allocate with the size asked for then.
    void Free(void* block, std::size_t size);

private:
    static constexpr std::size_t kGranule = 16;
    static constexpr std::size_t kLargest = 1024;  // bigger objects go to the system allocator
    static constexpr std::size_t kSlabBytes = 64 * 1024;
    static constexpr std::size_t kClasses = kLargest / kGranule;
    struct FreeBlock {
        FreeBlock* next;
    };

    std::array<FreeBlock*, kClasses> free_{};
    std::array<char*, kClasses> bump_{};        // the unused rest of each class's newest slab
    std::array<std::size_t, kClasses> left_{};  // bytes left there
    std::vector<void*> slabs_;
};

/// The pool of the running engine.
ObjectPool& RunningPool();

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
