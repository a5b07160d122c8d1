#include "platform/desktop_start.h"

#include "platform/cp1254.h"
#include "platform/media_player.h"

namespace platform {

namespace {

std::optional<std::string> Target(const ShellRequest& request, const DesktopFiles& files) {
  if (IsMediaPlayer(request.file)) {
    const std::optional<Text> movie = PlayedFile(request.parameters);
    if (!movie) return std::nullopt;
    return files.absoluteFile(*movie);
  }
  if (std::optional<std::string> file = files.absoluteFile(request.file)) return file;
  if (request.file.starts_with('-')) return std::nullopt;
  return cp1254::ToUtf8(request.file);
}

}  // namespace

std::optional<DesktopStart> PlanDesktopStart(const ShellRequest& request,
                                             const DesktopFiles& files) {
  const std::optional<std::string> target = Target(request, files);
  const std::optional<std::string> directory =
      request.directory.empty() ? std::string() : files.directory(request.directory);
  if (!target || !directory) return std::nullopt;
  return DesktopStart{{std::string(kDesktopOpener), *target}, *directory};
}

}  // namespace platform
