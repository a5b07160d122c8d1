#include "platform/media_player.h"

#include "platform/cp1254.h"

namespace platform {

bool IsMediaPlayer(const Text& file) {
  return cp1254::ToLower(file) == cp1254::ToLower(kMediaPlayer);
}

std::optional<Text> PlayedFile(std::string_view parameters) {
  if (!parameters.starts_with(kPlayParameter)) return std::nullopt;
  parameters.remove_prefix(kPlayParameter.size());
  const std::size_t first = parameters.find_first_not_of(" \t");
  if (first == std::string_view::npos) return Text();
  parameters = parameters.substr(first, parameters.find_last_not_of(" \t") + 1 - first);
  Text name;
  std::size_t backslashes = 0;
  for (const char c : parameters) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    if (c == '"') {
      name.append(backslashes / 2, '\\');
      if (backslashes % 2 != 0) name += '"';
    } else {
      name.append(backslashes, '\\');
      name += c;
    }
    backslashes = 0;
  }
  name.append(backslashes, '\\');
  return name;
}

}  // namespace platform
