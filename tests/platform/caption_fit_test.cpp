/*
 * Checks how FitCaption shortens a caption to a pixel width. The measuring function is passed in,
 * so the tests need no font: one charges a pixel per drawn character, the other charges by letter.
 */
#include "platform/caption_fit.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// Every drawn character 1 pixel wide; a mark draws nothing of its own.
int DrawnLength(const Text& caption) {
  int length = 0;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    // Steps onto the character after a mark so that the pair counts once. "&&Kapat&" gives 1 + 5 +
    // 1 = 7, the last mark being counted because nothing follows it.
    if (caption[i] == '&' && i + 1 < caption.size()) ++i;
    ++length;
  }
  return length;
}

TEST(FitCaption, KeepsTheStartAndEndsWithAnEllipsis) {
  const struct {
    const char* what;
    Text caption;
    int width;
    Text expected;
  } cases[] = {
      {"fits", "&1. B\xF6l\xFCm", 9, "&1. B\xF6l\xFCm"},
      {"fits exactly, marks not counted", "&&Kapat&", 7, "&&Kapat&"},
      {"empty", "", 0, ""},
      {"too long: the start and the mark stay",
       "&1. B\xF6l\xFCm: Kay\xFDp \xDE"
       "ehrin",
       12, "&1. B\xF6l\xFCm: K\x85"},
      {"blanks before the ellipsis go",
       "Kay\xFDp \xDE"
       "ehrin S\xFDrr\xFD",
       7, "Kay\xFDp\x85"},
      {"a literal '&' is not split", "Tom && Jerry", 6, "Tom &&\x85"},
      {"a mark goes with its letter", "ab&cdef", 4, "ab&c\x85"},
      {"not even the first character fits", "Kapat", 1, "\x85"},
      {"no room at all", "Kapat", 0, "\x85"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The ellipsis is part of the width: at 12, eleven drawn characters stay. It is returned even
    // for width 0, so the result can be wider than asked.
    EXPECT_EQ(FitCaption(c.caption, c.width, DrawnLength), c.expected);
  }
}

TEST(FitCaption, MeasuresWhatItReturns) {
  // Wide letters: the rule goes by the measure, not by the number of characters.
  const auto measure = [](const Text& text) {
    int width = 0;
    for (const char c : text) width += c == 'W' ? 10 : 2;
    return width;
  };
  // The whole text measures 3 * 10 + 6 * 2 = 42. Two wide letters and the ellipsis take 22; a
  // third would make 32.
  const Text fitted = FitCaption("WWWiiiiii", 25, measure);
  EXPECT_EQ(fitted, "WW\x85");
  EXPECT_LE(measure(fitted), 25);
}

}  // namespace
}  // namespace platform
