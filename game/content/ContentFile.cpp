/*
 * Reads a whole file into memory and reports trouble as a status with a reason. The kind and size
 * of the file are checked before it is opened, and the first check that fails ends the read. Only
 * a file that does not exist gives Missing; all other trouble gives Failed.
 */
#include "game/content/ContentFile.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <fstream>
#include <system_error>

namespace game {
namespace {

ContentFile::Result Fail(ContentFile::Result::Status status, std::string error) {
    ContentFile::Result result;
    result.status = status;
    result.error = std::move(error);
    return result;
}

}  // namespace

ContentFile::Result ContentFile::Read(const std::filesystem::path& path, std::uintmax_t maxBytes) {
    using Status = Result::Status;
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    // Must come before the test of ec, which can also be set for a missing file; that would then
    // be reported as Failed.
    if (status.type() == fs::file_type::not_found) return Fail(Status::Missing, "no such file");
    if (ec) return Fail(Status::Failed, ec.message());
    if (fs::is_directory(status)) return Fail(Status::Failed, "it is a folder, not a file");
    // Pipes and devices could block or never end.
    if (!fs::is_regular_file(status)) return Fail(Status::Failed, "it is not a regular file");
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec) return Fail(Status::Failed, ec.message());
    if (size > maxBytes)
        return Fail(Status::Failed, "it is " + std::to_string(size) + " bytes, more than the " +
                                        std::to_string(maxBytes) + " it may have");
    // Cleared so that a failed open does not report an error left over from an earlier call.
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) return Fail(Status::Failed, errno ? std::strerror(errno) : "it cannot be opened");
    Result result;
    try {
        // The stream buffer throws on a failing read, whatever the stream's exception mask says.
        result.bytes.resize(static_cast<std::size_t>(size));
        in.read(result.bytes.data(), static_cast<std::streamsize>(size));
        // The file may have shrunk since its size was taken: if 60 of 100 expected bytes arrive,
        // 60 are kept and the read still succeeds.
        result.bytes.resize(static_cast<std::size_t>(in.gcount()));
        if (in.bad()) return Fail(Status::Failed, "it cannot be read");
    } catch (const std::exception& e) {
        return Fail(Status::Failed, std::string("it cannot be read (") + e.what() + ")");
    }
    return result;
}

}  // namespace game
