#include "desktop_shell.h"

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string_view>

#include "cp1254.h"
#include "detached_start.h"
#include "file_lookup.h"
#include "media_player.h"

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

// What xdg-open is to open, UTF-8: the movie for the media player (which does not exist here),
// an existing file by its absolute path, anything else (a link) unchanged, unless xdg-open
// would take it for an option.
std::optional<std::string> Target(const platform::ShellRequest& request) {
  if (platform::IsMediaPlayer(request.file)) {
    const std::optional<platform::Text> movie = platform::PlayedFile(request.parameters);
    if (!movie) return std::nullopt;
    return AbsoluteFile(*movie);
  }
  if (std::optional<std::string> file = AbsoluteFile(request.file)) return file;
  if (request.file.starts_with('-')) return std::nullopt;
  return cp1254::ToUtf8(request.file);
}

// The working directory, UTF-8; empty for the current one; nothing when it does not exist.
std::optional<std::string> WorkingDirectory(const platform::Text& directory) {
  if (directory.empty()) return std::string();
  const std::optional<std::string> resolved = ResolvePath(directory);
  if (!resolved || !HasType(*resolved, S_IFDIR)) return std::nullopt;
  return resolved;
}

}  // namespace

bool OpenWithDesktop(const platform::ShellRequest& request) {
  const std::optional<std::string> target = Target(request);
  const std::optional<std::string> directory = WorkingDirectory(request.directory);
  const std::optional<std::string> opener = FindOnPath("xdg-open");
  if (!target || !directory || !opener) return false;
  return StartDetached(*opener, {"xdg-open", *target}, *directory, kHandlerWait);
}

}  // namespace posix
