// Memory for many small blocks of one owner (an engine's objects, its routines' frames): slabs sorted by
// size, handed out and taken back in constant time without touching neighbouring blocks, so blocks made
// together sit densely together and freeing them costs little. Memory goes back to the system when the
// pool goes. Sanitizer builds use the system allocator instead, so that a use after free is still caught.
#pragma once

#include <array>
#include <cstddef>
#include <new>
#include <vector>

namespace engine {

class BlockPool {
public:
    BlockPool() = default;
    ~BlockPool();
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;

    /// A block of at least `size` bytes, aligned for any object.
    void* Allocate(std::size_t size);
    /// Gives back a block from Allocate with the size asked for then.
    void Free(void* block, std::size_t size);

private:
    static constexpr std::size_t kGranule = 16;
    static constexpr std::size_t kLargest = 1024;  // bigger blocks come from the system allocator
    static constexpr std::size_t kSlabBytes = 64 * 1024;
    // A cache line: a block of a line's size (a small routine's frame) then sits in one line.
    static constexpr std::align_val_t kSlabAlignment{64};
    static constexpr std::size_t kClasses = kLargest / kGranule;
    struct FreeBlock {
        FreeBlock* next;
    };

    std::array<FreeBlock*, kClasses> free_{};
    std::array<char*, kClasses> bump_{};        // the unused rest of each class's newest slab
    std::array<std::size_t, kClasses> left_{};  // bytes left there
    std::vector<void*> slabs_;
};

}  // namespace engine
