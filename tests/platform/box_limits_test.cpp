/*
 * Runs ClampBox over a table of boxes against one pair of limits. The first two numbers of a box
 * are held to -1000..1000 and the last two to 0..500, so a negative size becomes 0 and INT_MIN and
 * INT_MAX land on the nearest bound.
 */
#include "platform/box_limits.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using platform::Box;
using platform::BoxLimits;
using platform::ClampBox;

TEST(BoxLimitsTest, CoordinatesAndSizesAreBroughtIntoTheLimits) {
  constexpr BoxLimits kLimits{1000, 500};
  const struct Case {
    const char* what;
    Box box;
    Box clamped;
  } cases[] = {
      {"inside", {8, 98, 244, 324}, {8, 98, 244, 324}},
      {"at the limits", {-1000, 1000, 500, 0}, {-1000, 1000, 500, 0}},
      {"just past them", {-1001, 1001, 501, 501}, {-1000, 1000, 500, 500}},
      {"negative sizes are empty", {0, 0, -1, INT_MIN}, {0, 0, 0, 0}},
      {"largest ints", {INT_MAX, INT_MAX, INT_MAX, INT_MAX}, {1000, 1000, 500, 500}},
      {"smallest ints", {INT_MIN, INT_MIN, INT_MIN, INT_MIN}, {-1000, -1000, 0, 0}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ClampBox(c.box, kLimits), c.clamped) << c.what;
  }
}

}  // namespace
