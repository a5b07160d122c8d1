// What the Linux backend has xdg-open do for a launcher request, decided over lookups the caller
// provides, so that a tool on any system can describe a start on a Linux desktop.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace platform {

// One run of the desktop's opener. Texts are UTF-8.
struct DesktopStart {
  std::vector<std::string> arguments;  // the opener's name first
  std::string directory;               // empty: the current one
  friend bool operator==(const DesktopStart&, const DesktopStart&) = default;
};

// Where the disc's files are, as the backend finds them (paths Windows-1254, results UTF-8).
struct DesktopFiles {
  // The absolute path of an existing regular file, relative paths taken from the current
  // directory.
  std::function<std::optional<std::string>(const Text& path)> absoluteFile;
  // The path of an existing directory.
  std::function<std::optional<std::string>(const Text& path)> directory;
};

inline constexpr std::string_view kDesktopOpener = "xdg-open";

// The opener gets the movie for the media player (which does not exist there), an existing file
// by its absolute path, anything else (a link) unchanged, unless it would take it for an option.
// Nothing when there is nothing to open or no such working directory.
std::optional<DesktopStart> PlanDesktopStart(const ShellRequest& request,
                                             const DesktopFiles& files);

}  // namespace platform
