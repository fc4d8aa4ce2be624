#include "engine/platform/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/base/RegularFile.h"

namespace engine {

std::optional<FolderLock> FolderLock::Acquire(const std::filesystem::path& folder, std::string& error) {
    const std::filesystem::path file = folder / kFileName;
    std::uintmax_t size = 0;
    std::string problem;
    const int fd = OpenRegularFile(file.string(), O_RDWR | O_CREAT, size, problem);
    if (fd < 0) {
        error = "cannot open the lock file " + file.string() + ": " + problem;
        return std::nullopt;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        ::close(fd);
        error = err == EWOULDBLOCK ? "another game is running on the data folder " + folder.string()
                                   : "cannot lock " + file.string() + ": " + std::strerror(err);
        return std::nullopt;
    }
    return FolderLock(fd);
}

FolderLock::FolderLock(FolderLock&& other) noexcept : fd_(other.fd_) {
    other.fd_ = -1;
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace engine
