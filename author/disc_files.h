// The files of a disc folder as the launcher of this system finds them. Paths are Windows-1254,
// relative to the current directory.
#pragma once

#include <optional>
#include <string>

namespace author {

// The launcher's own file test and read.
bool FileExists(const std::string& path);
std::optional<std::string> ReadFile(const std::string& path);

// The entry's path as the file system spells it (UTF-8, '/' between folders), when the path names
// an entry in any letter case; on Linux this is the entry the launcher's fallback finds.
std::optional<std::string> ActualPath(const std::string& path);

}  // namespace author
