/*
 * Holds a kernel lock on a file in the data folder for as long as a FolderLock owns the open
 * descriptor. Moving hands the descriptor on, and closing it lets the lock go. The file stays
 * behind, so its presence alone does not mean the folder is in use.
 */
#include "engine/platform/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/base/RegularFile.h"

namespace engine {

Result<FolderLock> FolderLock::Acquire(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / kFileName;
    std::uintmax_t size = 0;
    std::string problem;
    const int fd = OpenRegularFile(file.string(), O_RDWR | O_CREAT, size, problem);
    if (fd < 0)
        return Result<FolderLock>::Fail("cannot open the lock file " + file.string() + ": " + problem);
    // LOCK_NB makes a held lock fail at once with EWOULDBLOCK instead of waiting for the other
    // game to quit.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        ::close(fd);
        return Result<FolderLock>::Fail(err == EWOULDBLOCK
                                            ? "another game is running on the data folder " + folder.string()
                                            : "cannot lock " + file.string() + ": " + std::strerror(err));
    }
    return Result<FolderLock>::Of(FolderLock(fd));
}

FolderLock::FolderLock(FolderLock&& other) noexcept : fd_(other.fd_) {
    // The emptied source must not close the descriptor, or the lock would end with it.
    other.fd_ = -1;
}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace engine
