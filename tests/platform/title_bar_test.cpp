/*
 * Checks the layout of a window's title bar: lengths, button and caption boxes, which part a point
 * hits, where a glyph goes and which state a button shows. The same geometry runs under three
 * scale functions, so that rounding is tested along with position. The boxes expected in one test
 * are the ones whose edges the hit test probes and whose glyph corners are computed later, so a
 * changed length has to be followed through all these tables.
 */
#include "platform/title_bar.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

using Part = TitleBarPart;

constexpr TitleBar kDesign([](int length) { return length; });
// 144 dpi as the Windows backend scales: each length times 1.5 on its own, halves rounded up.
// Scaling sums instead would move the close box (1 + 2 + 1 design pixels from the right edge
// give 6, the lengths one by one 7).
constexpr TitleBar kScaled([](int length) { return (3 * length + 1) / 2; });
// Integer division takes the border from 1 to 0 and the glyph from 7 to 3, so this scale shows
// that the border is kept at one pixel at least.
constexpr TitleBar kHalved([](int length) { return length / 2; });

TEST(TitleBarTest, LengthsGoThroughTheScaleOneByOne) {
  const struct {
    const char* what;
    // A reference is enough here, as the bars are constants that outlive the table.
    const TitleBar& bar;
    int border, height, glyph;
  } cases[] = {
      {"design", kDesign, 1, 20, 7},
      {"150 %", kScaled, 2, 30, 11},
      {"halved: the border stays a pixel", kHalved, 1, 10, 3},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.bar.Border(), c.border) << c.what;
    EXPECT_EQ(c.bar.Height(), c.height) << c.what;
    EXPECT_EQ(c.bar.Glyph(), c.glyph) << c.what;
  }
}

// In design pixels at width 200, close ends at 179 + 17 = 196, minimize at 160 + 17 = 177, two
// pixels before close. The caption runs from 42 to 158, which leaves 42 on its right as well.
TEST(TitleBarTest, ButtonsSitAtTheRightEndAndTheCaptionBetweenEqualMargins) {
  const struct {
    const char* what;
    const TitleBar& bar;
    int windowWidth;
    Box close, minimize, caption;
  } cases[] = {
      {"design", kDesign, 200, {179, 4, 17, 14}, {160, 4, 17, 14}, {42, 1, 116, 20}},
      {"design, the main form", kDesign, 490, {469, 4, 17, 14}, {450, 4, 17, 14}, {42, 1, 406, 20}},
      {"150 %", kScaled, 300, {267, 6, 26, 21}, {238, 6, 26, 21}, {65, 2, 170, 30}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.bar.ButtonBox(c.windowWidth, Part::Close), c.close) << c.what;
    EXPECT_EQ(c.bar.ButtonBox(c.windowWidth, Part::Minimize), c.minimize) << c.what;
    EXPECT_EQ(c.bar.CaptionBox(c.windowWidth), c.caption) << c.what;
  }
}

// A box's right and bottom edges are exclusive: close starts at 179 and is 17 wide, so 195 hits
// and 196 does not. The bar's rows are the border plus the height, 1 + 20 = 21 in design and 2 +
// 30 = 32 at 150 %. Points on the bar outside both buttons are Title, even on the border, and
// points beyond the window are None.
TEST(TitleBarTest, PointsFindTheirPartUpToTheEdges) {
  // Design, 200 wide: close 179..195 x 4..17, minimize 160..176, the bar rows 0..20.
  // 150 %, 300 wide: close 267..292 x 6..26, minimize 238..263, the bar rows 0..31.
  const struct {
    const char* what;
    const TitleBar& bar;
    int windowWidth;
    Point at;
    Part part;
  } cases[] = {
      {"close, inside", kDesign, 200, {185, 10}, Part::Close},
      {"close, top left", kDesign, 200, {179, 4}, Part::Close},
      {"close, bottom right", kDesign, 200, {195, 17}, Part::Close},
      {"right of close", kDesign, 200, {196, 10}, Part::Title},
      {"below close", kDesign, 200, {185, 18}, Part::Title},
      {"above close", kDesign, 200, {185, 3}, Part::Title},
      {"between the buttons", kDesign, 200, {177, 10}, Part::Title},
      {"minimize, right edge", kDesign, 200, {176, 10}, Part::Minimize},
      {"minimize, top left", kDesign, 200, {160, 4}, Part::Minimize},
      {"left of minimize", kDesign, 200, {159, 10}, Part::Title},
      {"top border, left corner", kDesign, 200, {0, 0}, Part::Title},
      {"the bar's last pixel", kDesign, 200, {199, 20}, Part::Title},
      {"first row below the bar", kDesign, 200, {100, 21}, Part::None},
      {"left border below the bar", kDesign, 200, {0, 30}, Part::None},
      {"right of the window", kDesign, 200, {200, 10}, Part::None},
      {"left of the window", kDesign, 200, {-1, 10}, Part::None},
      {"above the window", kDesign, 200, {100, -1}, Part::None},
      {"150 %: close, bottom right", kScaled, 300, {292, 26}, Part::Close},
      {"150 %: right of close", kScaled, 300, {293, 10}, Part::Title},
      {"150 %: left of close", kScaled, 300, {266, 10}, Part::Title},
      {"150 %: right of minimize", kScaled, 300, {264, 10}, Part::Title},
      {"150 %: minimize, bottom right", kScaled, 300, {263, 26}, Part::Minimize},
      {"150 %: minimize, top left", kScaled, 300, {238, 6}, Part::Minimize},
      {"150 %: below minimize", kScaled, 300, {250, 27}, Part::Title},
      {"150 %: the bar's last row", kScaled, 300, {250, 31}, Part::Title},
      {"150 %: first row below the bar", kScaled, 300, {250, 32}, Part::None},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.bar.PartAt(c.windowWidth, c.at), c.part) << c.what;
  }
}

// At 150 % the room beside the glyph is 26 - 11 = 15. The position is doubled before the halving:
// (2 * 267 + 15) / 2 = 274. For the box at -8 the sum is -16 + 15 = -1, which C++ halves to 0;
// halving the room first would give -8 + 7 = -1.
TEST(TitleBarTest, GlyphIsCentredInItsBox) {
  const struct {
    const char* what;
    const TitleBar& bar;
    Box button;
    Point corner;
  } cases[] = {
      {"design", kDesign, {179, 4, 17, 14}, {184, 7}},
      {"150 %", kScaled, {267, 6, 26, 21}, {274, 11}},
      // Half of -1 is 0, as it has always been drawn, not -1.
      {"150 %, a box reaching past the left edge", kScaled, {-8, 6, 26, 21}, {0, 11}},
  };
  for (const auto& c : cases) EXPECT_EQ(c.bar.GlyphCorner(c.button), c.corner) << c.what;
}

// A button compares both parts with itself alone. Held down, it stays Pressed after the mouse has
// left it, and while the other button is held it can still be Hot.
TEST(TitleBarTest, HeldDownOutranksUnderTheMouse) {
  const struct {
    Part button, pressed, hot;
    skin::State state;
  } cases[] = {
      {Part::Close, Part::None, Part::None, skin::State::Normal},
      {Part::Close, Part::None, Part::Close, skin::State::Hot},
      {Part::Close, Part::Close, Part::Close, skin::State::Pressed},
      {Part::Close, Part::Close, Part::None, skin::State::Pressed},
      {Part::Close, Part::Close, Part::Minimize, skin::State::Pressed},
      {Part::Close, Part::Minimize, Part::Close, skin::State::Hot},
      {Part::Close, Part::Minimize, Part::Minimize, skin::State::Normal},
      {Part::Minimize, Part::Minimize, Part::None, skin::State::Pressed},
      {Part::Minimize, Part::None, Part::Minimize, skin::State::Hot},
      {Part::Minimize, Part::None, Part::Title, skin::State::Normal},
  };
  for (const auto& c : cases) {
    // The parts are printed as numbers, since these rows have no name to identify a failure.
    EXPECT_EQ(CaptionButtonState(c.button, c.pressed, c.hot), c.state)
        << static_cast<int>(c.button) << " pressed " << static_cast<int>(c.pressed) << " hot "
        << static_cast<int>(c.hot);
  }
}

}  // namespace
}  // namespace platform
