#include "platform/window_place.h"

namespace platform {

namespace {

// Centred where it fits; otherwise the start (top) or the end (right, where the close button is)
// kept inside the area. An empty area is a screen the system did not tell: its start.
int PlaceAlong(int areaStart, int areaSize, int size, bool keepEnd) {
  if (areaSize <= 0) return areaStart;
  const long long room = static_cast<long long>(areaSize) - size;
  if (room >= 0) return static_cast<int>(areaStart + room / 2);
  return static_cast<int>(keepEnd ? areaStart + room : areaStart);
}

}  // namespace

Box PlaceWindow(const Box& workArea, int width, int height) {
  return {PlaceAlong(workArea.left, workArea.width, width, true),
          PlaceAlong(workArea.top, workArea.height, height, false), width, height};
}

}  // namespace platform
