// A caption too wide for its box keeps its start and ends with an ellipsis, on every backend; the
// episode number and the marked letter come first in a caption, so they stay in sight.
#pragma once

#include <functional>

#include "platform/platform.h"

namespace platform {

inline constexpr char kEllipsis = '\x85';  // "…" in Windows-1254

// The caption as drawn in width pixels: itself when measure says it fits, else its longest start
// that fits with an ellipsis, blanks before the ellipsis dropped. measure gives the drawn width
// of a caption; "&" marks stay whole ("&&" and "&x" are never split), so the marked letters still
// draw underlined.
Text FitCaption(const Text& caption, int width, const std::function<int(const Text&)>& measure);

}  // namespace platform
