/*
 * Passes a request on unchanged, or turns one for a missing media player into opening its movie
 * directly. The path's text and the caller's callback decide.
 */
#include "platform/windows_start.h"

#include "platform/media_player.h"

namespace platform {

namespace {

bool IsRelative(const Text& path) {
  const bool rooted = !path.empty() && (path.front() == '\\' || path.front() == '/');
  // A drive letter alone is enough: "D:a.avi" must not get a directory put before it.
  const bool drive = path.size() >= 2 && path[1] == ':';
  return !rooted && !drive;
}

}  // namespace

std::optional<WindowsStart> PlanWindowsStart(
    const ShellRequest& request, const std::function<bool(const Text& path)>& fileExists) {
  if (!IsMediaPlayer(request.file) || fileExists(request.file)) {
    return WindowsStart{request.file, request.parameters, request.directory, request.showMode};
  }
  const std::optional<Text> movie = PlayedFile(request.parameters);
  if (!movie) return std::nullopt;
  Text path = *movie;
  if (IsRelative(path) && !request.directory.empty()) {
    Text directory = request.directory;
    // "D:\CD" and "Movie.avi" give "D:\CD\Movie.avi"; a directory that already ends in a separator
    // gets no second one.
    if (directory.back() != '\\' && directory.back() != '/') directory += '\\';
    path = directory + path;
  }
  return WindowsStart{path, {}, request.directory, request.showMode, true};
}

}  // namespace platform
