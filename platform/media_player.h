// The player the launcher asks the shell to start for a movie, as installed on Windows.
#pragma once

#include <optional>
#include <string_view>

#include "platform/platform.h"

namespace platform {

inline constexpr std::string_view kMediaPlayer =
    "C:\\Program Files\\Windows Media Player\\mplayer2.exe";
// Followed by the movie file's name.
inline constexpr std::string_view kPlayParameter = "/play ";

// Whether a shell request's file names that player (letter case aside).
bool IsMediaPlayer(const Text& file);

// The movie the player's parameters name: what follows "/play ", unquoted as on a Windows command
// line (backslashes are literal unless they precede a quote); blanks outside quotes stay part of
// the name, so an unquoted name with blanks works too. Nothing without "/play ".
std::optional<Text> PlayedFile(std::string_view parameters);

}  // namespace platform
