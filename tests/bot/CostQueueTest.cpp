// The planner's radix heap against an ordered set, over the pushes and pops a search makes: costs that grow
// from the last pop by step lengths (many of them equal), ties between cells, and stale entries left
// behind when a cell is reached again more cheaply.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <utility>

#include "game/bot/CostQueue.h"

namespace {

TEST(CostQueue, PopsWhatAnOrderedSetWouldOverASearchsPushesAndPops) {
    for (const unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        // The bot's step lengths and danger weights: sums of these tie often.
        const float steps[] = {0.5f, 0.7071f, 1.5f, 4.0f, 5.6568f, 10.0f};
        std::uniform_int_distribution<int> pickStep(0, 5), pickCell(0, 400), pickFanOut(0, 8);
        game::CostQueue queue;
        std::set<std::pair<float, int>> expected;
        queue.Push(0, 7);
        expected.insert({0, 7});
        int pops = 0;
        while (!expected.empty() && pops < 3000) {
            const std::pair<float, int> cheapest = *expected.begin();
            expected.erase(expected.begin());
            ASSERT_EQ(queue.Pop(), cheapest) << "pop " << pops;
            ++pops;
            for (int n = pickFanOut(random); n > 0; --n) {
                const std::pair<float, int> next{cheapest.first + steps[pickStep(random)], pickCell(random)};
                if (!expected.insert(next).second) continue;  // the search never pushes a pair twice
                queue.Push(next.first, next.second);
            }
        }
        EXPECT_EQ(queue.Empty(), expected.empty());
        queue.Clear();
        EXPECT_TRUE(queue.Empty());
        queue.Push(0.25f, 3);  // a new search may start below where the last one ended
        EXPECT_EQ(queue.Pop(), std::make_pair(0.25f, 3));
    }
}

}  // namespace
