// One program per data folder. Two games on one folder would each save over the other's records, and
// whichever quits last wins: progress silently goes back. The lock is the kernel's (flock), so it is
// released however the holder ends, a crash or a kill included, and it holds by file, whatever path
// names the folder.
#pragma once

#include <filesystem>
#include <string>

#include "engine/base/Result.h"

namespace engine {

class FolderLock {
public:
    /// Name of the lock file kept in the folder.
    static constexpr const char* kFileName = "game.lock";

    /// Takes the folder's lock, or says why not (another process holds it, or the lock file cannot be
    /// opened). The lock lasts as long as the returned object.
    static Result<FolderLock> Acquire(const std::filesystem::path& folder);

    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    ~FolderLock();

private:
    explicit FolderLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace engine
