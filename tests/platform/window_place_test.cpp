/*
 * Checks where a window of a given size is put within a screen area, with each direction decided
 * on its own.
 */
#include "platform/window_place.h"

#include <gtest/gtest.h>

namespace {

using platform::Box;
using platform::PlaceWindow;

// The size comes back unchanged in each row, even when it exceeds the area. Too wide, the window
// is aligned right: 1280 - 1600 = -320. Too tall, it starts at the area's top.
TEST(PlaceWindowTest, CentredWhereItFitsElseTitleBarAndCloseButtonInside) {
  constexpr Box kScreen{0, 0, 1280, 1024};
  // A task bar at the bottom, and a second screen left of the first whose area starts lower.
  constexpr Box kAboveTaskBar{0, 0, 1280, 984};
  // Its negative left edge shows that the area's origin is added: -1024 + (1024 - 400) / 2 = -712.
  constexpr Box kLeftScreen{-1024, 40, 1024, 728};
  const struct Case {
    const char* what;
    Box area;
    int width, height;
    // For the empty area this is the area's own corner, not a right-aligned position.
    Box placed;
  } cases[] = {
      {"fits: centred", kScreen, 488, 500, {396, 262, 488, 500}},
      {"odd room rounds towards the start", kScreen, 977, 1001, {151, 11, 977, 1001}},
      {"as large as the area", kScreen, 1280, 1024, {0, 0, 1280, 1024}},
      // 200 %: 976 x 1000 inside its frame, taller than the screen.
      {"taller: title bar at the top", kScreen, 988, 1044, {146, 0, 988, 1044}},
      {"taller than the area above the task bar", kAboveTaskBar, 988, 990, {146, 0, 988, 990}},
      {"wider: right edge at the right", kScreen, 1600, 500, {-320, 262, 1600, 500}},
      {"larger both ways: top right", kScreen, 2000, 2000, {-720, 0, 2000, 2000}},
      {"area off the origin, fits", kLeftScreen, 400, 300, {-712, 254, 400, 300}},
      {"area off the origin, taller", kLeftScreen, 400, 800, {-712, 40, 400, 800}},
      {"empty area", {10, 20, 0, 0}, 488, 500, {10, 20, 488, 500}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PlaceWindow(c.area, c.width, c.height), c.placed) << c.what;
  }
}

}  // namespace
