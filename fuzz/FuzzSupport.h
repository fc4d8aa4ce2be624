// What the file-reading fuzz targets share: a scratch data folder (in memory when the machine has one)
// and a quiet debug log, so a run of a million inputs costs neither disk nor console.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/base/Log.h"

namespace fuzz {

/// The folder of this fuzzing process, emptied on each call; the log goes quiet on the first.
inline const std::filesystem::path& FreshFolder() {
    static const std::filesystem::path folder = [] {
        engine::Log::SetConsoleEnabled(false);
        const std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
        return base / ("game-fuzz-" + std::to_string(::getpid()));
    }();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    std::filesystem::create_directories(folder);
    return folder;
}

inline void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

/// Stops the run on a broken promise, the way a sanitizer report would.
inline void Require(bool holds) {
    if (!holds) __builtin_trap();
}

}  // namespace fuzz
