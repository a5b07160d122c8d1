/*
 * Checks the two helpers that turn display text into spoken text, one for captions and one for
 * titles.
 */
#include "platform/spoken_text.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// Pairs are taken from the left: in "&&&B" the first two give one ampersand and the third is
// dropped as a mark.
TEST(SpokenCaption, DropsTheMarksAndKeepsALiteralAmpersand) {
  const struct {
    std::string_view caption;
    std::string_view spoken;
  } cases[] = {
      {"&Kapat", "Kapat"},
      {"Tom && &Jerry", "Tom & Jerry"},
      {"&&&B", "&B"},
      {"Kapat&", "Kapat"},
      {"", ""},
      {"&\xDDptal", "\xDDptal"},
      {"Film Ba\xFEl\xFD\xF0\xFD", "Film Ba\xFEl\xFD\xF0\xFD"},
  };
  for (const auto& c : cases) EXPECT_EQ(SpokenCaption(c.caption), c.spoken) << c.caption;
}

// Trailing blanks stay.
TEST(SpokenTitle, DropsTheLeadingBlanksAlone) {
  EXPECT_EQ(SpokenTitle("          Film 2 "), "Film 2 ");
  EXPECT_EQ(SpokenTitle("Film"), "Film");
  EXPECT_EQ(SpokenTitle("   "), "");
  EXPECT_EQ(SpokenTitle(""), "");
}

}  // namespace
}  // namespace platform
