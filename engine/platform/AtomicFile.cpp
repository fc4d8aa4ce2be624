/*
 * Replaces, reads, cleans up and sets aside whole stored files. A write goes to a uniquely named
 * temporary beside the target, and the final rename is the only step that touches the target
 * itself. The temporary's name carries the writer's process id, which RemoveStaleTemporaries later
 * parses to tell leftovers from writes still in progress. Failures come back as result values
 * whose text names the path.
 */
#include "engine/platform/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "engine/base/RegularFile.h"

namespace engine {
namespace {

// Takes the error number as an argument because callers must save errno before cleanup calls can
// overwrite it.
std::string Describe(std::string_view what, const std::filesystem::path& path, int err) {
    std::string text(what);
    text += " '";
    text += path.string();
    text += "': ";
    text += std::strerror(err);
    return text;
}

// Closes on scope exit unless released; keeps the error paths below short.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    // Hands back close's result, which the destructor would drop, since a write error may surface
    // only here. Setting -1 keeps the destructor from closing the number again after another open
    // has reused it.
    int Close() {
        const int rc = ::close(fd_);
        fd_ = -1;
        return rc;
    }

private:
    int fd_;
};

// Makes the rename itself durable; some filesystems refuse fsync on folders, which changes nothing for us.
void SyncFolder(const std::filesystem::path& folder) {
    // A bare file name has an empty parent path, which stands for the current folder.
    const std::filesystem::path target = folder.empty() ? std::filesystem::path(".") : folder;
    Fd dir(::open(target.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) ::fsync(dir.get());
}

constexpr std::string_view kTempMarker = ".tmp-";

// With process id 4242 the first temporary for "save.dat" is "save.dat.tmp-4242-0", the next one
// ends in "-1". The atomic counter keeps threads apart and the id keeps processes apart. The name
// stays in the target's folder because rename cannot cross filesystems. TempWriter parses this
// format, so change both together.
std::filesystem::path TempPathFor(const std::filesystem::path& path) {
    static std::atomic<unsigned> counter{0};
    std::string name = path.filename().string();
    name += kTempMarker;
    name += std::to_string(::getpid());
    name += '-';
    name += std::to_string(counter.fetch_add(1));
    return path.parent_path() / name;
}

// The writer's process id of a temporary file name "<name>.tmp-<pid>-<n>", or 0 when it is not one.
pid_t TempWriter(std::string_view name) {
    // Searching from the end finds the marker that was appended last, even if the file's own name
    // contains ".tmp-". For "save.dat.tmp-4242-0" the rest is "4242-0", the dash is at 4 and the
    // result is 4242.
    const size_t marker = name.rfind(kTempMarker);
    if (marker == std::string_view::npos || marker == 0) return 0;
    std::string_view rest = name.substr(marker + kTempMarker.size());
    const size_t dash = rest.find('-');
    if (dash == std::string_view::npos || dash == 0 || dash + 1 == rest.size()) return 0;
    const auto digits = [](std::string_view text) {
        return text.find_first_not_of("0123456789") == std::string_view::npos;
    };
    // At most nine digits are accepted for the id, so the largest, 999999999, fits a 32-bit pid_t
    // and stol cannot throw.
    if (!digits(rest.substr(0, dash)) || !digits(rest.substr(dash + 1)) || dash > 9) return 0;
    return static_cast<pid_t>(std::stol(std::string(rest.substr(0, dash))));
}

bool ProcessRuns(pid_t pid) {
    // Signal 0 delivers nothing and only checks that the process exists; EPERM means it exists but
    // belongs to another user.
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

// Rename that fails with EEXIST instead of replacing the target.
int RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    // Only these two errors mean that the no-replace flag is unsupported. Others, EEXIST included,
    // go to the caller, with errno intact for MoveAside to read.
    if (errno != EINVAL && errno != ENOSYS) return -1;
    // The filesystem has no no-replace rename; a hard link cannot replace either.
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        return 0;
    }
    if (errno == EEXIST) return -1;
    // No hard links either (FAT-like storage): check, then rename. Only this process writes the folder.
    std::error_code ec;
    if (std::filesystem::exists(to, ec)) {
        errno = EEXIST;
        return -1;
    }
    return std::rename(from.c_str(), to.c_str());
}

}  // namespace

IoResult AtomicFile::Write(const std::filesystem::path& path, std::string_view bytes, Sync sync) {
    if (path.filename().empty()) return IoResult::Fail("Cannot write '" + path.string() + "': no file name");
    const std::filesystem::path folder = path.parent_path();
    if (!folder.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (ec) return IoResult::Fail("Cannot create folder '" + folder.string() + "': " + ec.message());
    }

    const std::filesystem::path temp = TempPathFor(path);
    // O_EXCL refuses a name that already exists instead of writing into that file. The rename
    // keeps the mode, so the stored file ends up readable and writable by its owner only.
    Fd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (fd.get() < 0) return IoResult::Fail(Describe("Cannot create", temp, errno));

    // Takes errno by value at the call, before the close and unlink here can change it.
    auto fail = [&](std::string_view what, int err) {
        std::string text = Describe(what, temp, err);
        if (fd.get() >= 0) fd.Close();
        ::unlink(temp.c_str());
        return IoResult::Fail(std::move(text));
    };
    if (!WriteAll(fd.get(), bytes)) return fail("Cannot write", errno);
    // The data must reach the disk before the rename does; otherwise a power cut could leave the
    // new name on incomplete content.
    if (sync == Sync::Yes && ::fsync(fd.get()) != 0) return fail("Cannot flush", errno);
    if (fd.Close() != 0) return fail("Cannot close", errno);
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        return IoResult::Fail(Describe("Cannot replace", path, err));
    }
    if (sync == Sync::Yes) SyncFolder(folder);
    return IoResult::Ok();
}

ReadResult AtomicFile::Read(const std::filesystem::path& path, std::uintmax_t maxBytes) {
    ReadResult result;
    const auto fail = [&](std::string error) {
        result.status = ReadResult::Status::Failed;
        result.error = std::move(error);
        result.bytes.clear();
        return result;
    };
    std::uintmax_t size = 0;
    std::string error;
    // Cleared so that an ENOENT left by an earlier call cannot make another failure look like a
    // missing file.
    errno = 0;
    Fd fd(OpenRegularFile(path.string(), O_RDONLY, size, error));
    if (fd.get() < 0) {
        if (errno == ENOENT) {
            result.status = ReadResult::Status::Missing;
            return result;
        }
        return fail("Cannot read '" + path.string() + "': " + error);
    }
    const auto tooLarge = [&] {
        return fail("Cannot read '" + path.string() + "': it holds more than the " +
                    std::to_string(maxBytes) + " bytes a stored file may have");
    };
    if (size > maxBytes) return tooLarge();
    // The size is only a hint for the allocation; the loop below reads until end of file.
    result.bytes.reserve(static_cast<size_t>(size));
    char buffer[16 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(Describe("Cannot read", path, errno));
        }
        // The file may grow while it is read.
        if (result.bytes.size() + static_cast<size_t>(n) > maxBytes) return tooLarge();
        result.bytes.append(buffer, static_cast<size_t>(n));
    }
    return result;
}

int AtomicFile::RemoveStaleTemporaries(const std::filesystem::path& folder) {
    std::error_code ec;
    int removed = 0;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const pid_t writer = TempWriter(it->path().filename().string());
        std::error_code entryError;
        if (writer <= 0 || !it->is_regular_file(entryError)) continue;
        // A temporary with this process's own id is removed without asking whether the process
        // runs, hence the rule to call this before the first write.
        if (writer != ::getpid() && ProcessRuns(writer)) continue;  // a write that may still finish
        if (std::filesystem::remove(it->path(), entryError)) ++removed;
    }
    return removed;
}

MoveResult AtomicFile::MoveAside(const std::filesystem::path& path, std::string_view tag) {
    const auto now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    // With the tag "corrupt" at second 1700000000, "save.dat" becomes
    // "save.dat.corrupt-1700000000", then "save.dat.corrupt-1700000000-1" if that is taken.
    std::string stem = path.filename().string();
    stem += '.';
    stem += tag;
    stem += '-';
    stem += std::to_string(now);

    // Several failures within one second must not collide; a bound keeps a broken folder from looping.
    for (int attempt = 0; attempt < 1000; ++attempt) {
        std::string name = stem;
        if (attempt > 0) name += "-" + std::to_string(attempt);
        const std::filesystem::path target = path.parent_path() / name;
        if (RenameNoReplace(path, target) == 0) {
            SyncFolder(path.parent_path());
            return {true, target, {}};
        }
        // Only a taken name is worth another attempt; any other error would repeat for every name.
        if (errno != EEXIST) return {false, {}, Describe("Cannot move aside", path, errno)};
    }
    return {false, {}, "Cannot move aside '" + path.string() + "': no free name"};
}

}  // namespace engine
