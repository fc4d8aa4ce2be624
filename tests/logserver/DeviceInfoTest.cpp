// The device fields read from the system's own text files, and what a broken file gives.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/services/logserver/DeviceInfo.h"

namespace logservertest {
namespace {

using game::DeviceInfo;

// Gives the two text parsers fixed samples, so their results do not depend on the machine, and
// then reads the real machine once.
TEST(DeviceInfo, MemoryIsMemTotalInMegabytesAndZeroWhenUnreadable) {
    // Kilobytes are divided by 1024 and cut, not rounded: 16316412 / 1024 is 15933.99 and gives
    // 15933. A result too big for 32 bits is held at 2147483647, while a number too long to be
    // read at all gives 0.
    const std::pair<const char*, int32_t> cases[] = {
        {"MemTotal:       16316412 kB\nMemFree:         1000 kB\n", 15933},
        {"MemFree: 5 kB\nMemTotal: 2048 kB", 2},
        {"MemTotal:\tabc kB\n", 0},
        {"MemTotal: 99999999999999999999999 kB\n", 0},
        {"MemTotal: 9999999999999 kB\n", 2147483647},
        {"", 0},
        {"MemAvailable: 100 kB\n", 0},
    };
    for (const auto& [text, megabytes] : cases)
        EXPECT_EQ(DeviceInfo::MemTotalMegabytes(text), megabytes) << text;
}

TEST(DeviceInfo, OsNameIsThePrettyNameWithoutQuotes) {
    EXPECT_EQ(DeviceInfo::PrettyName("NAME=\"Debian\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n"),
              "Debian GNU/Linux 12 (bookworm)");
    EXPECT_EQ(DeviceInfo::PrettyName("PRETTY_NAME=Plain\n"), "Plain");
    // A single quote mark cannot both open and close the value, so it is kept.
    EXPECT_EQ(DeviceInfo::PrettyName("PRETTY_NAME=\"\n"), "\"");
    EXPECT_EQ(DeviceInfo::PrettyName("NAME=x\n"), "");
}

TEST(DeviceInfo, ThisMachineIsDescribed) {
    engine::Engine engine;  // the screen size is the running engine's
    const DeviceInfo info = DeviceInfo::Read();
    EXPECT_FALSE(info.deviceName.empty());
    // This check ties the test to a Linux machine.
    EXPECT_NE(info.deviceOS.find("Linux"), std::string::npos) << info.deviceOS;
    EXPECT_FALSE(info.deviceModel.empty());
    EXPECT_GT(info.systemMemorySize, 0);
}

}  // namespace
}  // namespace logservertest
