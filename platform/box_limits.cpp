#include "platform/box_limits.h"

#include <algorithm>

namespace platform {

Box ClampBox(const Box& box, const BoxLimits& limits) {
  const auto position = [&limits](int value) {
    return std::clamp(value, -limits.coordinate, limits.coordinate);
  };
  const auto extent = [&limits](int value) { return std::clamp(value, 0, limits.size); };
  return {position(box.left), position(box.top), extent(box.width), extent(box.height)};
}

}  // namespace platform
