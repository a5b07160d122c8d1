#include "desktop_shell.h"
#include "disc_files.h"
#include "file_lookup.h"

namespace author {

bool FileExists(const std::string& path) { return posix::FileExists(path); }

std::optional<std::string> ReadFile(const std::string& path) { return posix::ReadFile(path); }

std::optional<std::string> ActualPath(const std::string& path) {
  std::optional<std::string> resolved = posix::ResolvePath(path);
  if (resolved && resolved->starts_with("./")) resolved->erase(0, 2);
  return resolved;
}

std::optional<platform::DesktopStart> LinuxStart(const platform::ShellRequest& request) {
  return posix::DesktopStartOf(request);
}

}  // namespace author
