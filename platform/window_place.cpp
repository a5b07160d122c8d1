#include "platform/window_place.h"

namespace platform {

namespace {

int PlaceAlong(int areaStart, int areaSize, int size) {
  if (size > areaSize) return areaStart;
  return static_cast<int>(areaStart + (static_cast<long long>(areaSize) - size) / 2);
}

}  // namespace

Box PlaceWindow(const Box& workArea, int width, int height) {
  return {PlaceAlong(workArea.left, workArea.width, width),
          PlaceAlong(workArea.top, workArea.height, height), width, height};
}

}  // namespace platform
