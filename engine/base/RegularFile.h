// Opening the files a program keeps in a folder that users, broken copies and other programs can also
// change: a name may stand for a pipe (opening it for writing blocks until someone reads, reading it
// blocks until someone writes), a device (/dev/zero never ends) or a folder. Only a plain file is opened.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

/// Opens `path` (links followed) with the open(2) `flags` (O_CLOEXEC is added) if it is a regular file;
/// the open itself never waits for a pipe's other end. The descriptor is blocking again once returned.
/// Returns -1 with `error` set ("it is not a regular file", or the system's reason) otherwise; `size` is
/// the file's size when it opens.
int OpenRegularFile(const std::string& path, int flags, std::uintmax_t& size, std::string& error);

/// Writes every byte of `bytes` to `fd`, through short writes and interrupted calls; false on a write
/// error (errno says which), however much was written before it.
bool WriteAll(int fd, std::string_view bytes);

}  // namespace engine
