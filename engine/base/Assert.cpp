#include "engine/base/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace engine::detail {

void AssertionFailed(const char* condition, const char* message, const char* file, int line) {
    // Straight to standard error, unbuffered: the debug log may be what is broken.
    std::fprintf(stderr, "%s:%d: assertion failed: %s (%s)\n", file, line, message, condition);
    std::abort();
}

}  // namespace engine::detail
