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

/// `command` run inside a virtual display (Xvfb), with the sanitizer build's leak check off for it: the
/// display's libraries (Mesa's software OpenGL, the desktop bus) keep blocks until exit and unload first,
/// so a report could name neither them nor their callers. Every other check stays on.
inline std::string UnderVirtualDisplay(const std::string& command) {
    const char* options = std::getenv("ASAN_OPTIONS");
    return std::string("ASAN_OPTIONS='") + (options && *options ? std::string(options) + ":" : "") +
           "detect_leaks=0' xvfb-run -a -s '-screen 0 1280x1024x24' " + command;
}

}  // namespace rendertest

/// Skips the test with `reason`, or fails it when peers are required.
#define SKIP_WITHOUT_DISPLAY(reason)                                                      \
    do {                                                                                  \
        if (rendertest::PeersRequired()) FAIL() << (reason) << " (GAME_REQUIRE_PEERS=1)"; \
        GTEST_SKIP() << (reason);                                                         \
    } while (0)
