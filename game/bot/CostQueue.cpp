#include "game/bot/CostQueue.h"

#include <algorithm>
#include <bit>

#include "engine/base/Assert.h"

namespace game {

namespace {

// A float at least 0 orders as its bits do; the cell below breaks ties as a (cost, cell) pair would.
uint64_t Key(float cost, int cell) {
    return static_cast<uint64_t>(std::bit_cast<uint32_t>(cost)) << 32 | static_cast<uint32_t>(cell);
}

size_t BucketOf(uint64_t key, uint64_t last) {
    return key == last ? 0 : 64 - static_cast<size_t>(std::countl_zero(key ^ last));
}

}  // namespace

void CostQueue::Clear() {
    for (std::vector<uint64_t>& bucket : buckets_)
        bucket.clear();
    filled_ = 0;
    last_ = 0;
    size_ = 0;
}

void CostQueue::Push(float cost, int cell) {
    const uint64_t key = Key(cost, cell);
    ENGINE_ASSERT(cost >= 0 && cell >= 0 && key >= last_, "CostQueue: a push below the last pop");
    Put(key);
    ++size_;
}

void CostQueue::Put(uint64_t key) {
    const size_t b = BucketOf(key, last_);
    buckets_[b].push_back(key);
    if (b > 0) filled_ |= uint64_t{1} << (b - 1);
}

std::pair<float, int> CostQueue::Pop() {
    ENGINE_ASSERT(size_ > 0, "CostQueue: Pop on an empty queue");
    if (buckets_[0].empty()) {
        const size_t b = 1 + static_cast<size_t>(std::countr_zero(filled_));
        // Every key of the bucket differs from the new last pop below bit b - 1: each moves down.
        std::vector<uint64_t>& bucket = buckets_[b];
        filled_ &= ~(uint64_t{1} << (b - 1));
        last_ = *std::min_element(bucket.begin(), bucket.end());
        for (const uint64_t key : bucket)
            Put(key);
        bucket.clear();
    }
    const uint64_t key = buckets_[0].back();
    buckets_[0].pop_back();
    --size_;
    return {std::bit_cast<float>(static_cast<uint32_t>(key >> 32)),
            static_cast<int>(static_cast<uint32_t>(key))};
}

}  // namespace game
