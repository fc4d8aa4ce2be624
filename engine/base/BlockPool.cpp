/*
 * Serves small blocks from per-size free lists, falling back to carving the class's current slab.
 * Freed blocks hold the list links themselves, so a free block costs no extra memory, and the last
 * one freed is the first reused.
 */
#include "engine/base/BlockPool.h"

#include <new>

namespace engine {
namespace {
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif
}  // namespace

BlockPool::~BlockPool() {
    for (void* slab : slabs_)
        ::operator delete(slab, kSlabAlignment);
}

void* BlockPool::Allocate(std::size_t size) {
    if (!kPooled || size == 0 || size > kLargest) return ::operator new(size);
    // Sizes 1 to 16 map to class 0, 17 to 32 to class 1, and 1024 to class 63.
    const std::size_t c = (size - 1) / kGranule;
    if (FreeBlock* block = free_[c]) {
        free_[c] = block->next;
        return block;
    }
    const std::size_t bytes = (c + 1) * kGranule;
    if (left_[c] < bytes) {
        // Room is reserved first, so push_back cannot throw and leak the new slab.
        slabs_.reserve(slabs_.size() + 1);
        void* slab = ::operator new(kSlabBytes, kSlabAlignment);
        slabs_.push_back(slab);
        bump_[c] = static_cast<char*>(slab);
        left_[c] = kSlabBytes;
    }
    void* block = bump_[c];
    bump_[c] += bytes;
    left_[c] -= bytes;
    return block;
}

void BlockPool::Free(void* block, std::size_t size) {
    if (!block) return;
    if (!kPooled || size == 0 || size > kLargest) {
        ::operator delete(block);
        return;
    }
    // The size alone picks the list, so a different size than was allocated would file the block
    // under the wrong class.
    const std::size_t c = (size - 1) / kGranule;
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = free_[c];
    free_[c] = freed;
}

}  // namespace engine
