// Where a window first shows in the screen's work area (the screen without its task bars).
#pragma once

#include "platform/platform.h"

namespace platform {

// The box of a window of that outer size: centred where it fits; taller than the area, from its
// top, and wider, up to its right edge, so that the title bar and the close button at its right
// end stay on the screen.
Box PlaceWindow(const Box& workArea, int width, int height);

}  // namespace platform
