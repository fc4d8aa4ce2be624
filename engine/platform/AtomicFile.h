// Whole-file reads and crash-safe whole-file writes for stored data.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

/// Outcome of a file operation; `error` says what failed and on which path. Never thrown.
struct IoResult {
    bool ok = true;
    std::string error;

    static IoResult Ok() { return {}; }
    static IoResult Fail(std::string error) { return {false, std::move(error)}; }
    explicit operator bool() const { return ok; }
};

/// Outcome of AtomicFile::Read. `Missing` is not an error: nothing was ever written there.
struct ReadResult {
    enum class Status { Ok, Missing, Failed };
    Status status = Status::Ok;
    std::string bytes;
    std::string error;

    explicit operator bool() const { return status == Status::Ok; }
};

/// Outcome of AtomicFile::MoveAside: where the file went, or why it could not be moved.
struct MoveResult {
    bool ok = true;
    std::filesystem::path movedTo;
    std::string error;

    explicit operator bool() const { return ok; }
};

class AtomicFile {
public:
    /// Whether a write waits for the disk. Records and preferences do (a crash or a power cut must not
    /// lose them); files that can be made again, such as caches, need not wait.
    enum class Sync { Yes, No };

    /// Replaces `path` with `bytes` so that a crash leaves either the old or the new content, never a mix:
    /// writes a temporary file in the same folder, flushes and fsyncs it, renames it into place and fsyncs
    /// the folder. Creates missing folders. On failure the old file is untouched and no temporary is left.
    /// With Sync::No the two fsyncs are left out: a process crash still leaves old or new, but after a
    /// power cut the file may be empty or damaged, so only use it for what the reader checks and rebuilds.
    static IoResult Write(const std::filesystem::path& path, std::string_view bytes, Sync sync = Sync::Yes);

    /// Largest stored file Read accepts by default, bytes: a record or the preferences hold a few
    /// kilobytes; a file far larger was not written by the game and would only cost memory.
    static constexpr std::uintmax_t kMaxReadBytes = 1u << 20;

    /// Reads the whole file. A file that does not exist gives Status::Missing; one that is not a regular
    /// file (a pipe, a device, a folder) or holds more than `maxBytes` fails without being read.
    static ReadResult Read(const std::filesystem::path& path, std::uintmax_t maxBytes = kMaxReadBytes);

    /// Removes from `folder` the temporary files that writes interrupted by a crash or a kill left behind
    /// ("<name>.tmp-<pid>-<n>" whose process no longer runs). Call at start-up, before this process writes
    /// there: a temporary of this process's id is then from an earlier process. Returns how many it removed.
    static int RemoveStaleTemporaries(const std::filesystem::path& folder);

    /// Renames `path` to "<name>.<tag>-<unix time in seconds>" in the same folder (a "-N" suffix is added
    /// if that name is taken). Never replaces an existing file; the moved file keeps its bytes.
    static MoveResult MoveAside(const std::filesystem::path& path, std::string_view tag = "corrupt");
};

}  // namespace engine
