// What the Windows backend hands the shell for a launcher request, decided without the system,
// so that a tool on any system can describe a start on Windows.
#pragma once

#include <functional>
#include <optional>

#include "platform/platform.h"

namespace platform {

// One ShellExecuteEx call: the file opened with the default verb, its parameters, working
// directory and show mode.
struct WindowsStart {
  Text file;
  Text parameters;
  Text directory;  // empty: the current one
  int showMode = 0;
  // The player is missing: `file` is its movie, relative paths taken from the request's
  // directory, for the system to complete to a full path from the current directory and open
  // with the movie's associated program.
  bool movieInstead = false;
  friend bool operator==(const WindowsStart&, const WindowsStart&) = default;
};

// The start for a request: as requested, unless it is for the media player and `fileExists` says
// the player is missing (asked only then). Nothing when a player request names no movie.
std::optional<WindowsStart> PlanWindowsStart(
    const ShellRequest& request, const std::function<bool(const Text& path)>& fileExists);

}  // namespace platform
