// The main thread's share of work that other threads post: bounded per drain, in posting order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/MainThreadQueue.h"

namespace {

// Tasks record that they ran in a list while the test drains the queue by hand, without an engine
// or a second thread, so the list shows how many tasks each drain ran and in which order.
TEST(MainThreadQueueTest, ADrainRunsAtMostItsBudgetInOrderAndTheRestWaits) {
    struct Case {
        const char* what;
        int posted;
        size_t budget;
        // Twelve tasks with a budget of 5 give 5, 5 and 2; the closing 0 shows that draining an
        // empty queue runs nothing.
        std::vector<int> drains;  // tasks run by each of the drains that follow
    };
    const Case cases[] = {
        {"fewer than the budget run at once", 3, 5, {3, 0}},
        {"the budget exactly", 5, 5, {5, 0}},
        {"more wait for the next drains", 12, 5, {5, 5, 2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::MainThreadQueue queue;
        std::vector<int> ran;
        for (int i = 0; i < c.posted; ++i)
            queue.Post([&ran, i] { ran.push_back(i); });
        for (const int expected : c.drains) {
            const size_t before = ran.size();
            queue.Drain(c.budget);
            EXPECT_EQ(static_cast<int>(ran.size() - before), expected);
        }
        // The numbers from 0 to posted - 1, once each: a lost, repeated or reordered task would
        // break the match.
        std::vector<int> order(c.posted);
        for (int i = 0; i < c.posted; ++i)
            order[i] = i;
        EXPECT_EQ(ran, order);
    }
}

TEST(MainThreadQueueTest, ATaskPostedWhileDrainingWaitsForTheNextDrain) {
    engine::MainThreadQueue queue;
    std::vector<std::string> ran;
    // The task posts to the queue that is running it. A drain that went on until the queue was
    // empty would run both tasks in the first call.
    queue.Post([&] {
        ran.push_back("first");
        queue.Post([&] { ran.push_back("posted by first"); });
    });
    queue.Drain();
    EXPECT_EQ(ran, std::vector<std::string>{"first"});
    queue.Drain();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "posted by first"}));
}

}  // namespace
