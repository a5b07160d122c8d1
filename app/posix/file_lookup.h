// File lookups for discs authored on Windows: '\' is a separator too, and a name that is absent
// as written is matched without regard to letter case, one path component at a time.
#pragma once

#include <optional>
#include <string>

namespace posix {

// The existing file system path (UTF-8) for a Windows-1254 path, relative to the current
// directory unless absolute; nothing when no such entry exists.
std::optional<std::string> ResolvePath(const std::string& path);

// True for an existing regular file (directories do not count).
bool FileExists(const std::string& path);

// The whole regular file, or nothing when it is absent, cannot be read or is no regular file (a
// FIFO or device is neither waited on nor read).
std::optional<std::string> ReadFile(const std::string& path);

}  // namespace posix
