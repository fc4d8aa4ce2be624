// Whole-file reads of the data and settings files. A data file may be anything a user or a broken copy left
// there (a folder, a pipe, a link to a device, a file far too large), so the read never throws and never
// blocks on something that is not a plain file: it says what is wrong instead.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace game {

class ContentFile {
public:
    /// Outcome of Read. `Missing` is not a fault by itself: the caller decides.
    struct Result {
        enum class Status { Ok, Missing, Failed };
        Status status = Status::Ok;
        std::string bytes;
        std::string error;  ///< why it could not be read ("it is a folder, not a file")

        explicit operator bool() const { return status == Status::Ok; }
    };

    /// The bytes of the regular file `path` (links followed), refused when larger than `maxBytes`.
    static Result Read(const std::filesystem::path& path, std::uintmax_t maxBytes);
};

}  // namespace game
