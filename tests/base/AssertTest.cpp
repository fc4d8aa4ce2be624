#include <gtest/gtest.h>

#include "engine/base/Assert.h"
#include "engine/core/Engine.h"
#include "engine/ui/EventSystem.h"

namespace {

// Misuse must stop at the call that made it, saying why, rather than corrupt the run further on: a
// second pointer-input system would leave the first answering for the engine while the second is fed.
TEST(EngineAssertDeathTest, ASecondInstanceOfASystemStopsAndSaysWhy) {
#if defined(NDEBUG) && !defined(ENGINE_ASSERTIONS)
    GTEST_SKIP() << "this build leaves the engine's precondition checks out";
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            engine::Engine engine;
            engine::EventSystem first;
            engine::EventSystem second;
        },
        "assertion failed: one instance of this system per engine");
#endif
}

}  // namespace
