// Texts as a screen reader is to read them, the same on every backend.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// A caption as it reads: the '&' marks dropped, "&&" as one '&'. Windows-1254.
std::string SpokenCaption(std::string_view caption);

// The window's name: its caption without the blanks that move the caption along the title bar.
std::string_view SpokenTitle(std::string_view caption);

}  // namespace platform
