// Where a window first shows in the screen's work area (the screen without its task bars).
#pragma once

#include "platform/platform.h"

namespace platform {

// The box of a window of that outer size: centred where it fits; along a side where it does not,
// from the area's start, so that its title bar stays on the screen and, whenever the window is
// no wider than the area, its close button too.
Box PlaceWindow(const Box& workArea, int width, int height);

}  // namespace platform
