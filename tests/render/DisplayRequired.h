// The window tests need a display. Where there is none they skip, saying why, unless the run demands
// every peer its tests need (CI sets GAME_REQUIRE_PEERS=1): then a missing display is a failure.
#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace rendertest {

inline bool PeersRequired() {
    const char* required = std::getenv("GAME_REQUIRE_PEERS");
    return required && std::string(required) == "1";
}

inline bool XvfbOnPath() {
    return std::system("command -v xvfb-run >/dev/null 2>&1") == 0;
}

/// A window can be shown here: on the display there is, or inside a virtual one.
inline bool WindowsCanShow() {
    return std::getenv("DISPLAY") || XvfbOnPath();
}
inline constexpr const char* kNoDisplayToRenderUnder =
    "no display and no xvfb-run (install xvfb and xauth) to render the window under";

/// `command` run inside a virtual display (Xvfb), with the sanitizer build's leak check off for it: the
/// display's libraries (Mesa's software OpenGL, the desktop bus) keep blocks until exit and unload first,
/// so a report could name neither them nor their callers. Every other check stays on.
inline std::string UnderVirtualDisplay(const std::string& command) {
    const char* options = std::getenv("ASAN_OPTIONS");
    return std::string("ASAN_OPTIONS='") + (options && *options ? std::string(options) + ":" : "") +
           "detect_leaks=0' xvfb-run -a -s '-screen 0 1280x1024x24' " + command;
}

/// With no display here but xvfb-run at hand, runs the current test again inside a virtual display and
/// returns true: that run's result (asserted here) is the test's. False: go on in this process (there is
/// a display, this is the run inside Xvfb, or there is no Xvfb to try).
inline bool RanUnderXvfb() {
    if (std::getenv("DISPLAY") || std::getenv("GAME_TEST_UNDER_XVFB") || !XvfbOnPath()) return false;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string command =
        "GAME_TEST_UNDER_XVFB=1 " +
        UnderVirtualDisplay(std::filesystem::read_symlink("/proc/self/exe").string() +
                            " --gtest_filter=" + info->test_suite_name() + "." + info->name());
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "failed under Xvfb (its output is above)";
    return true;
}

}  // namespace rendertest

/// Skips the test with `reason`, or fails it when peers are required.
#define SKIP_WITHOUT_DISPLAY(reason)                                                      \
    do {                                                                                  \
        if (rendertest::PeersRequired()) FAIL() << (reason) << " (GAME_REQUIRE_PEERS=1)"; \
        GTEST_SKIP() << (reason);                                                         \
    } while (0)
