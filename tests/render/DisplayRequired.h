// The window tests need a display. Where there is none they skip, saying why, unless the run demands
// every peer its tests need (CI sets GAME_REQUIRE_PEERS=1): then a missing display is a failure.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace rendertest {

inline bool PeersRequired() {
    const char* required = std::getenv("GAME_REQUIRE_PEERS");
    return required && std::string(required) == "1";
}

}  // namespace rendertest

/// Skips the test with `reason`, or fails it when peers are required.
#define SKIP_WITHOUT_DISPLAY(reason)                                                      \
    do {                                                                                  \
        if (rendertest::PeersRequired()) FAIL() << (reason) << " (GAME_REQUIRE_PEERS=1)"; \
        GTEST_SKIP() << (reason);                                                         \
    } while (0)
