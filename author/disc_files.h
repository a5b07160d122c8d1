// The files of a disc folder as the launcher of this system finds them. Paths are Windows-1254,
// relative to the current directory.
#pragma once

#include <optional>
#include <string>

#include "desktop_start.h"
#include "platform.h"

namespace author {

// The launcher's own file test and read.
bool FileExists(const std::string& path);
std::optional<std::string> ReadFile(const std::string& path);

// The entry's path as the file system spells it (UTF-8, '/' between folders), when the path names
// an entry in any letter case; on Linux this is the entry the launcher's fallback finds.
std::optional<std::string> ActualPath(const std::string& path);

// What the Linux launcher has xdg-open do for the request, its files found from the current
// directory as that launcher finds them; nothing when it would start nothing.
std::optional<platform::DesktopStart> LinuxStart(const platform::ShellRequest& request);

}  // namespace author
