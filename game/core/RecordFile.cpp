#include "game/core/RecordFile.h"

#include <exception>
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

}  // namespace

LoadResult RecordFile::Load(const std::filesystem::path& file,
                            const std::function<void(std::string_view)>& decode) {
    LoadResult result;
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

    engine::IoResult written = engine::AtomicFile::Write(file, bytes);
    if (!written) engine::Log::Error("Failed to save a stored record: " + written.error);
    return written;
}

}  // namespace game
