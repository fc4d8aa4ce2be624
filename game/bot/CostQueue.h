// The planner's open cells, cheapest first, as a radix heap of (cost, cell) keys. Dijkstra's search pops
// costs in increasing order and never pushes one below the last pop, so a key may wait in the bucket of
// the highest bit where it differs from that last pop instead of in a sorted heap: a push is an append,
// and a pop now and then sorts one bucket out into lower ones. Equal costs go to the lower cell first.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace game {

class CostQueue {
public:
    /// Empties the queue for a new search (the buckets keep their capacity).
    void Clear();
    bool Empty() const { return size_ == 0; }
    /// `cost` is at least 0 and not below the last Pop's; `cell` at least 0.
    void Push(float cost, int cell);
    /// The cheapest (cost, cell), taken out; the queue must not be empty.
    std::pair<float, int> Pop();

private:
    void Put(uint64_t key);

    // [0]: keys equal to last_ (one at most); [b]: keys whose highest bit apart from last_ is bit b - 1.
    std::array<std::vector<uint64_t>, 65> buckets_;
    uint64_t filled_ = 0;  // bit b - 1 set: buckets_[b] holds keys
    uint64_t last_ = 0;
    size_t size_ = 0;
};

}  // namespace game
