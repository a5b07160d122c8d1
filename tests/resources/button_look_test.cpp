/*
 * Checks which single look a button gets when several of its three flags are set at once.
 */
#include <gtest/gtest.h>

#include "resources/builtin_skin.h"

namespace skin {
namespace {

TEST(ButtonLookStateTest, PressedOutranksHotWhichOutranksFocus) {
  struct Case {
    bool pressed, hot, focusedOrDefault;
    State expected;
  };
  // Focus counts only while the other two flags are false: {false, true, true} gives Hot.
  const Case cases[] = {
      {false, false, false, State::Normal}, {false, false, true, State::Focused},
      {false, true, false, State::Hot},     {false, true, true, State::Hot},
      {true, false, false, State::Pressed}, {true, true, true, State::Pressed},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ButtonLookState(c.pressed, c.hot, c.focusedOrDefault), c.expected)
        << c.pressed << c.hot << c.focusedOrDefault;
  }
}

}  // namespace
}  // namespace skin
