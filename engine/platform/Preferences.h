// Stored preferences: small integers and strings by key, kept in one JSON file in the data folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/platform/AtomicFile.h"

namespace engine {

/// Changes live in memory until Save(), which replaces the file atomically; the engine saves the shared
/// instance when the application loses focus and when it quits. Main thread only.
///
/// Entries of other JSON types found in the file (written by hand or by a later build) are kept and written
/// back unchanged; GetInt/GetString on them give the default.
class Preferences {
public:
    /// An empty in-memory store with no file; Save() fails until Open() names one.
    Preferences() = default;
    /// Same as Open(file); check File() or the log for problems.
    explicit Preferences(const std::filesystem::path& file);

    /// Replaces the contents with those of `file` (missing file: empty) and makes it the target of Save().
    /// A file that cannot be parsed is moved aside to "<name>.corrupt-<unix time>", logged as an error, and
    /// the store starts empty. If it cannot be moved, or cannot be read, Save() refuses to overwrite it.
    IoResult Open(const std::filesystem::path& file);

    /// The stored 32-bit integer, or `defaultValue` if the key is absent or holds another type.
    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
    void SetInt(std::string_view key, int32_t value);
    /// The stored string, or `defaultValue` if the key is absent or holds another type.
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    void SetString(std::string_view key, std::string_view value);
    /// Whether any value is stored under the key.
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    /// Writes the store to its file if anything changed since the last Open/Save. Logged on failure.
    IoResult Save();

    /// The file given to Open (empty for an in-memory store).
    const std::filesystem::path& File() const { return file_; }

    /// The running engine's store, which the game opens at start-up in the data folder
    /// ("preferences.json"); saved when the application loses focus. Each engine starts with an empty one.
    static Preferences& Shared();

private:
    std::filesystem::path file_;
    nlohmann::json values_ = nlohmann::json::object();
    bool dirty_ = false;
    // Set when the file on disk holds data we could not read and could not move aside.
    std::string saveBlocked_;
};

}  // namespace engine
