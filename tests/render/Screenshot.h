// A program's last frame, as a window test reads it: the program runs (inside a virtual display when
// there is none), writes a PNG, and its pixels are loaded.
#pragma once

#include <stb/stb_image.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "render/DisplayRequired.h"

namespace rendertest {

class Screenshot {
public:
    Screenshot() = default;
    ~Screenshot() {
        if (pixels_) stbi_image_free(pixels_);
    }
    Screenshot(const Screenshot&) = delete;
    Screenshot& operator=(const Screenshot&) = delete;

    /// Runs `command`, which writes its screenshot to `shot`, and loads that. Returns how the program
    /// ended: 0 fine (pixels loaded), 3 no display, -2 no picture it could read, else its exit code.
    int Take(std::string command, const std::filesystem::path& shot) {
        if (!std::getenv("DISPLAY")) command = UnderVirtualDisplay(command);
        const int status = std::system(command.c_str());
        const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (code != 0) return code;
        int channels = 0;
        pixels_ = stbi_load(shot.c_str(), &width_, &height_, &channels, 3);
        return pixels_ ? 0 : -2;
    }

    /// The RGB of pixel (x, y), counted from the top-left; both inside the picture.
    const unsigned char* At(int x, int y) const {
        return pixels_ + (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 3;
    }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    unsigned char* pixels_ = nullptr;
    int width_ = 0, height_ = 0;
};

}  // namespace rendertest
