#include "game/core/RecordFile.h"

#include <exception>
#include <map>
#include <set>
#include <system_error>

#include "engine/base/Log.h"
#include "game/core/GameContext.h"

namespace game {
namespace {

// Files that held data we could not use and could not move aside in this run. Saving over one of them
// would destroy the only copy, so Save first retries the move and refuses while it fails. Records read or
// written with no game running (tools, test fixtures) have no run to remember them in.
struct UnpreservedRecords {
    std::set<std::filesystem::path> files;
};
std::set<std::filesystem::path>* UnpreservedFiles() {
    return engine::Engine::Exists() ? &GameContext<UnpreservedRecords>().files : nullptr;
}

// The bytes each record file held when this run last read or wrote it. A save of the same bytes leaves
// the file alone: every write syncs the file and its folder, which a busy disk stretches to tenths of a
// second, and the quit-save of a session that changed nothing would otherwise pay it for every record.
struct RecordsOnDisk {
    std::map<std::filesystem::path, std::string> bytes;
};
std::map<std::filesystem::path, std::string>* BytesOnDisk() {
    return engine::Engine::Exists() ? &GameContext<RecordsOnDisk>().bytes : nullptr;
}

// True when `file` still holds `bytes` as far as this run knows. The file must still be there: one removed
// behind the game's back is written again.
bool AlreadyStored(const std::filesystem::path& file, const std::filesystem::path& normal,
                   const std::string& bytes) {
    const auto* onDisk = BytesOnDisk();
    if (!onDisk) return false;
    const auto it = onDisk->find(normal);
    std::error_code ec;
    return it != onDisk->end() && it->second == bytes && std::filesystem::is_regular_file(file, ec);
}

void RememberStored(const std::filesystem::path& normal, std::string bytes) {
    if (auto* onDisk = BytesOnDisk()) (*onDisk)[normal] = std::move(bytes);
}

void ForgetStored(const std::filesystem::path& normal) {
    if (auto* onDisk = BytesOnDisk()) onDisk->erase(normal);
}

}  // namespace

LoadResult RecordFile::Load(const std::filesystem::path& file,
                            const std::function<void(std::string_view)>& decode) {
    LoadResult result;
    ForgetStored(file.lexically_normal());
    const engine::ReadResult read = engine::AtomicFile::Read(file, kMaxRecordBytes);
    if (read.status == engine::ReadResult::Status::Missing) {
        result.status = LoadResult::Status::Missing;
        return result;
    }
    if (read.status == engine::ReadResult::Status::Failed) {
        result.error = read.error;
        engine::Log::Error("Failed to read a stored record: " + read.error);
    } else {
        try {
            decode(read.bytes);
            result.status = LoadResult::Status::Loaded;
            RememberStored(file.lexically_normal(), read.bytes);
            return result;
        } catch (const std::exception& e) {
            result.error = e.what();
            engine::Log::Error(std::string("Failed to deserialize. Reason: ") + e.what());
        }
    }

    const engine::MoveResult moved = engine::AtomicFile::MoveAside(file);
    if (moved) {
        result.status = LoadResult::Status::MovedAside;
        result.movedTo = moved.movedTo;
        engine::Log::Warning("The unusable record '" + file.string() + "' was moved to '" +
                             moved.movedTo.string() + "'; starting from defaults");
    } else {
        result.status = LoadResult::Status::Failed;
        if (auto* unpreserved = UnpreservedFiles()) unpreserved->insert(file.lexically_normal());
        engine::Log::Error("The unusable record '" + file.string() + "' could not be moved aside (" +
                           moved.error + "); starting from defaults and keeping the file");
    }
    return result;
}

engine::IoResult RecordFile::Save(const std::filesystem::path& file,
                                  const std::function<std::string()>& encode) {
    std::string bytes;
    try {
        bytes = encode();
    } catch (const std::exception& e) {
        std::string message = std::string("Failed to serialize. Reason: ") + e.what();
        engine::Log::Error(message);
        return engine::IoResult::Fail(std::move(message));
    }

    const std::filesystem::path normal = file.lexically_normal();
    std::set<std::filesystem::path>* unpreserved = UnpreservedFiles();
    if (unpreserved && unpreserved->contains(normal)) {
        std::error_code ec;
        if (std::filesystem::exists(file, ec)) {
            const engine::MoveResult moved = engine::AtomicFile::MoveAside(file);
            if (!moved) {
                std::string message = "Not saving over the unusable record '" + file.string() +
                                      "', which could not be moved aside: " + moved.error;
                engine::Log::Error(message);
                return engine::IoResult::Fail(std::move(message));
            }
            engine::Log::Warning("The unusable record '" + file.string() + "' was moved to '" +
                                 moved.movedTo.string() + "'");
        }
        unpreserved->erase(normal);
    }

    if (AlreadyStored(file, normal, bytes)) return engine::IoResult::Ok();
    engine::IoResult written = engine::AtomicFile::Write(file, bytes);
    if (written) {
        RememberStored(normal, std::move(bytes));
    } else {
        // What the file holds after a failed write is not known: the next save writes whatever it has.
        ForgetStored(normal);
        engine::Log::Error("Failed to save a stored record: " + written.error);
    }
    return written;
}

}  // namespace game
