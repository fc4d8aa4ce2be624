/*
 * Collects a description of the machine from the uname call, a few small system text files and the
 * engine's screen size. Read does the gathering and leaves the parsing to two functions that take
 * plain text, so they work on any string without touching the system. Each source is optional: a
 * failed one leaves its field empty or zero, or a substitute fills it, and the rest still goes
 * ahead.
 */
#include "game/services/logserver/DeviceInfo.h"

#include <sys/utsname.h>

#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/platform/Screen.h"
#include "game/core/GameContext.h"

namespace game {
namespace {

// A machine that hides its name or memory is said once per run.
struct UnreadableDevice {
    bool warned = false;
};

std::string ReadSmallFile(const char* path) {
    std::ifstream in(path);
    if (!in) return {};
    std::ostringstream text;
    // Bounded: these files are a few lines, and a surprise must not stall the start-up.
    char buffer[8192];
    in.read(buffer, sizeof buffer);
    // A file shorter than the buffer puts the stream in a failed state, yet gcount still tells how
    // many bytes arrived, so just those are copied.
    text.write(buffer, in.gcount());
    return text.str();
}

std::string Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

int32_t ToPixels(float value) {
    if (!std::isfinite(value) || value <= 0) return 0;
    // As a float the int32_t maximum rounds up to 2147483648, so the comparison must include
    // equality; the cast below then gets only values that fit.
    if (value >= static_cast<float>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(std::lround(value));
}

}  // namespace

int32_t DeviceInfo::MemTotalMegabytes(std::string_view meminfo) {
    constexpr std::string_view kKey = "MemTotal:";
    size_t at = 0;
    while (at < meminfo.size()) {
        // A last line without a newline ends at the end of the text; the step to end + 1 then goes
        // past the size and stops the loop.
        const size_t end = std::min(meminfo.find('\n', at), meminfo.size());
        const std::string_view line = meminfo.substr(at, end - at);
        if (line.starts_with(kKey)) {
            std::string_view rest = line.substr(kKey.size());
            while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t'))
                rest.remove_prefix(1);
            uint64_t kilobytes = 0;
            // from_chars does not skip blanks, hence the loop above, and it stops at the first
            // non-digit, so the unit after the number is ignored. "MemTotal: 16384256 kB" gives
            // 16384256 / 1024 = 16000, the fraction dropped.
            const auto [ptr, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), kilobytes);
            if (ec != std::errc() || ptr == rest.data()) return 0;
            const uint64_t megabytes = kilobytes / 1024;
            return megabytes > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
                       ? std::numeric_limits<int32_t>::max()
                       : static_cast<int32_t>(megabytes);
        }
        at = end + 1;
    }
    return 0;
}

std::string DeviceInfo::PrettyName(std::string_view osRelease) {
    constexpr std::string_view kKey = "PRETTY_NAME=";
    size_t at = 0;
    while (at < osRelease.size()) {
        const size_t end = std::min(osRelease.find('\n', at), osRelease.size());
        const std::string_view line = osRelease.substr(at, end - at);
        if (line.starts_with(kKey)) {
            std::string value = Trim(line.substr(kKey.size()));
            // Only a matching pair of quotes is removed. A lone quote character is both front and
            // back, so the length check keeps it from being taken for a pair.
            if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
                value.back() == value.front())
                value = value.substr(1, value.size() - 2);
            return value;
        }
        at = end + 1;
    }
    return {};
}

DeviceInfo DeviceInfo::Read() {
    DeviceInfo info;
    std::string machine;
    utsname names{};
    if (uname(&names) == 0) {
        info.deviceName = names.nodename;
        info.deviceOS = std::string(names.sysname) + " " + names.release;
        machine = names.machine;
    }
    // If uname failed there is no kernel text to follow, so the distribution name stands alone
    // without parentheses.
    if (const std::string pretty = PrettyName(ReadSmallFile("/etc/os-release")); !pretty.empty())
        info.deviceOS += info.deviceOS.empty() ? pretty : " (" + pretty + ")";
    info.deviceModel = Trim(ReadSmallFile("/sys/devices/virtual/dmi/id/product_name"));
    if (info.deviceModel.empty()) info.deviceModel = machine;
    const engine::Vec2 screen = engine::Screen::size();
    info.screenWidth = ToPixels(screen.x);
    info.screenHeight = ToPixels(screen.y);
    info.systemMemorySize = MemTotalMegabytes(ReadSmallFile("/proc/meminfo"));

    bool& warned = GameContext<UnreadableDevice>().warned;
    // Only the host name and the memory size count here; a missing model or screen size gives no
    // warning.
    if (!warned && (info.deviceName.empty() || info.systemMemorySize == 0)) {
        warned = true;
        engine::Log::Warning(
            "Device info: could not read the host name or the memory size; sending what is known");
    }
    return info;
}

}  // namespace game
