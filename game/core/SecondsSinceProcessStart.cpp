/*
 * Measures elapsed seconds on a monotonic clock, counting from the first call made.
 */
#include <chrono>

#include "game/core/NSDK_PersistentHumbleSingleton.h"

namespace game {

double SecondsSinceProcessStart() {
    static const auto start = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace game
