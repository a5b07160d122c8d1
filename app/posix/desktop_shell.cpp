#include "app/posix/desktop_shell.h"

#include <sys/stat.h>

#include <chrono>
#include <filesystem>

#include "app/posix/detached_start.h"
#include "app/posix/file_lookup.h"

namespace posix {
namespace {

// xdg-open ends at once when no handler exists; a handler that keeps it in the foreground has
// started by then.
constexpr std::chrono::milliseconds kHandlerWait{1000};

bool HasType(const std::string& path, mode_t type) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && (info.st_mode & S_IFMT) == type;
}

// The absolute UTF-8 path of an existing regular file, found from the current directory.
std::optional<std::string> AbsoluteFile(const platform::Text& path) {
  const std::optional<std::string> resolved = ResolvePath(path);
  if (!resolved || !HasType(*resolved, S_IFREG)) return std::nullopt;
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(*resolved, error);
  if (error) return std::nullopt;
  return absolute.string();
}

// The UTF-8 path of an existing directory.
std::optional<std::string> Directory(const platform::Text& directory) {
  const std::optional<std::string> resolved = ResolvePath(directory);
  if (!resolved || !HasType(*resolved, S_IFDIR)) return std::nullopt;
  return resolved;
}

}  // namespace

std::optional<platform::DesktopStart> DesktopStartOf(const platform::ShellRequest& request) {
  return platform::PlanDesktopStart(request, {AbsoluteFile, Directory});
}

bool OpenWithDesktop(const platform::ShellRequest& request) {
  const std::optional<platform::DesktopStart> start = DesktopStartOf(request);
  const std::optional<std::string> opener = FindOnPath(std::string(platform::kDesktopOpener));
  if (!start || !opener) return false;
  return StartDetached(*opener, start->arguments, start->directory, kHandlerWait);
}

}  // namespace posix
