/*
 * Opens a path, then checks the descriptor rather than the name, so the file tested is the very
 * one returned, and writes whole buffers to a descriptor.
 */
#include "engine/base/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

int OpenRegularFile(const std::string& path, int flags, std::uintmax_t& size, std::string& error) {
    constexpr const char* kNotRegular = "it is not a regular file";
    const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        // A pipe opened for writing with no reader answers ENXIO.
        error = errno == ENXIO ? kNotRegular : std::strerror(errno);
        return -1;
    }
    // Zeroed so that the S_ISDIR test below reads defined data even when fstat fails.
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        error = S_ISDIR(info.st_mode) ? "it is a folder, not a file" : kNotRegular;
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    size = static_cast<std::uintmax_t>(info.st_size);
    return fd;
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // If write takes 6 of 10 bytes, the next turn offers the remaining 4.
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

}  // namespace engine
