// What the session opening tells the server about the machine, read from the operating system: on the
// desktop the host name, the kernel and distribution, the board's product name, the screen and the memory.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace game {

struct DeviceInfo {
    std::string deviceName;   ///< host name
    std::string deviceOS;     ///< e.g. "Linux 6.1.0-18-amd64 (Debian GNU/Linux 12 (bookworm))"
    std::string deviceModel;  ///< the board's product name, else the machine architecture
    int32_t screenWidth = 0;  ///< pixels
    int32_t screenHeight = 0;
    int32_t systemMemorySize = 0;  ///< MB

    /// Reads this machine; anything that cannot be read stays empty or 0 (logged once).
    static DeviceInfo Read();

    /// MemTotal of a /proc/meminfo text, in MB; 0 when the line is missing or broken.
    static int32_t MemTotalMegabytes(std::string_view meminfo);
    /// PRETTY_NAME of an /etc/os-release text, unquoted; empty when missing.
    static std::string PrettyName(std::string_view osRelease);
};

}  // namespace game
