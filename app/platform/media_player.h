// The player the launcher asks the shell to start for a movie, as installed on Windows.
#pragma once

#include <string_view>

namespace platform {

inline constexpr std::string_view kMediaPlayer =
    "C:\\Program Files\\Windows Media Player\\mplayer2.exe";
// Followed by the movie file's name.
inline constexpr std::string_view kPlayParameter = "/play ";

}  // namespace platform
