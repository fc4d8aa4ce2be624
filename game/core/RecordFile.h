// Storage of one record file: atomic replacement on save, and the recovery of files that cannot be used.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "engine/platform/AtomicFile.h"

namespace game {

/// Outcome of loading a record. In every case the record is usable: loaded, or at its defaults.
struct LoadResult {
    enum class Status {
        Loaded,      ///< read and decoded
        Missing,     ///< no file yet (first launch): defaults
        MovedAside,  ///< the file could not be read or decoded; it was moved to `movedTo`: defaults
        Failed,      ///< as MovedAside, but the file could not be moved; saving over it is refused
    };
    Status status = Status::Loaded;
    std::string error;              ///< why the file was unusable (MovedAside, Failed)
    std::filesystem::path movedTo;  ///< the preserved copy (MovedAside)

    /// True when nothing was lost: the file was loaded or did not exist.
    explicit operator bool() const { return status == Status::Loaded || status == Status::Missing; }
};

/// The file side of the records, shared by every record type; RecordCodec supplies the bytes.
class RecordFile {
public:
    /// Largest record file read, bytes. A played user record holds a few kilobytes; one far larger was not
    /// written by the game.
    static constexpr std::uintmax_t kMaxRecordBytes = 256u << 10;

    /// Reads `file` and hands its bytes to `decode`, which throws on content it cannot decode. A file that
    /// cannot be read or decoded is logged ("Failed to deserialize. Reason: ..."), then moved aside to
    /// "<name>.corrupt-<unix time>" so its bytes survive; the caller then starts from defaults.
    static LoadResult Load(const std::filesystem::path& file,
                           const std::function<void(std::string_view)>& decode);

    /// Replaces `file` atomically with the bytes `encode` returns. If `encode` throws, logs
    /// "Failed to serialize. Reason: ..." and leaves the old file untouched. Every failure is logged.
    /// In a running game, bytes equal to those this run last loaded from or wrote to the file (which is
    /// still there) are not written again: nothing would change but the wait for the disk.
    static engine::IoResult Save(const std::filesystem::path& file,
                                 const std::function<std::string()>& encode);
};

}  // namespace game
