// Boxes brought into what a toolkit can take: configured numbers may be anything an int holds,
// while toolkits keep sums such as left + width - 1 in an int and cap widget sizes.
#pragma once

#include "platform/platform.h"

namespace platform {

// Both at most INT_MAX / 4, so that a box's far edge, and the sum of a few nested boxes'
// positions, cannot overflow.
struct BoxLimits {
  int coordinate = 0;  // left and top from -coordinate to coordinate
  int size = 0;        // width and height from 0 to size
};

Box ClampBox(const Box& box, const BoxLimits& limits);

}  // namespace platform
