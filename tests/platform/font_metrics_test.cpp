#include "platform/font_metrics.h"

#include <gtest/gtest.h>

#include <string>

namespace fontmetrics {
namespace {

// A 'head' table holding units per em, and an 'OS/2' table holding the Windows ascent and
// descent, as big-endian 16-bit numbers at their places; the rest zero.
std::string Head(unsigned unitsPerEm) {
  std::string head(54, '\0');
  head[18] = static_cast<char>(unitsPerEm >> 8);
  head[19] = static_cast<char>(unitsPerEm & 0xFF);
  return head;
}

std::string Os2(unsigned winAscent, unsigned winDescent) {
  std::string os2(96, '\0');
  os2[74] = static_cast<char>(winAscent >> 8);
  os2[75] = static_cast<char>(winAscent & 0xFF);
  os2[76] = static_cast<char>(winDescent >> 8);
  os2[77] = static_cast<char>(winDescent & 0xFF);
  return os2;
}

TEST(WindowsLine, ScalesTheWindowsAscentAndDescentRoundingUp) {
  const struct {
    const char* what;
    std::string head;
    std::string os2;
    int pixelHeight;
    std::optional<LineMetrics> expected;
  } cases[] = {
      // DejaVu Sans Condensed: 1901 and 483 of 2048 units.
      {"16 px", Head(2048), Os2(1901, 483), 16, LineMetrics{15, 4}},
      {"11 px", Head(2048), Os2(1901, 483), 11, LineMetrics{11, 3}},
      // Wine's Tahoma: the ascent above the em, 2049 units.
      {"whole pixels stay", Head(2048), Os2(2048, 512), 16, LineMetrics{16, 4}},
      {"above the em", Head(2048), Os2(2049, 423), 16, LineMetrics{17, 4}},
      {"largest numbers", Head(1), Os2(0xFFFF, 0xFFFF), 2, LineMetrics{0x1FFFE, 0x1FFFE}},
      {"no em", Head(0), Os2(1901, 483), 16, std::nullopt},
      {"short head", Head(2048).substr(0, 19), Os2(1901, 483), 16, std::nullopt},
      {"short OS/2", Head(2048), Os2(1901, 483).substr(0, 77), 16, std::nullopt},
      {"no tables", "", "", 16, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(WindowsLine(c.head, c.os2, c.pixelHeight), c.expected);
  }
}

}  // namespace
}  // namespace fontmetrics
