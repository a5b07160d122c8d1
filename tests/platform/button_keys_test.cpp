#include "platform/button_keys.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace platform {
namespace {

constexpr std::optional<std::size_t> kNone;

KeyButton Shown(std::string_view caption) { return {caption, false, false, true}; }
KeyButton Hidden(std::string_view caption) { return {caption, false, false, false}; }
KeyButton Default(bool shown) { return {"", false, true, shown}; }
KeyButton Focused() { return {"", true, false, true}; }
KeyButton Plain() { return {"", false, false, true}; }

TEST(AcceleratorOf, IsTheFirstMarkedLetterInLowerCase) {
  const struct {
    std::string_view caption;
    char expected;
  } cases[] = {
      {"&Kapat", 'k'},
      {"Film &2", '2'},
      {"Kapat", 0},
      {"", 0},
      {"&&Z", 0},  // a literal '&'
      {"Tom && &Jerry", 'j'},
      {"&&&B", 'b'},  // a literal '&', then the mark
      {"Kapat&", 0},  // a mark with nothing after it
      {"&", 0},
      {"&A&B", 'a'},            // the first mark counts
      {"&\xDDptal", 'i'},       // 'İ'
      {"&\xFDs\xFDk", '\xFD'},  // 'ı' stays dotless
      {"&Irmak", 'i'},
      {"&\xC7\xFDk", '\xE7'},  // 'Ç'
      {"&\xE7ok", '\xE7'},
      {"&\xDEu", '\xFE'},  // 'Ş'
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AcceleratorOf(c.caption), c.expected) << c.caption;
  }
}

TEST(PressedByAccelerator, IsTheTopmostShownButtonMarkingTheLetterInEitherCase) {
  const struct {
    const char* what;
    std::vector<KeyButton> buttons;  // topmost first
    char letter;
    std::optional<std::size_t> expected;
  } cases[] = {
      {"marked", {Shown("Kapat"), Shown("&Kapat")}, 'k', 1},
      {"upper-case letter", {Shown("&kodek")}, 'K', 0},
      {"topmost of several", {Shown("Kapat"), Shown("&kodek"), Shown("&Kapat")}, 'k', 1},
      {"hidden or disabled skipped", {Hidden("&kodek"), Shown("&Kapat")}, 'k', 1},
      {"only hidden ones", {Hidden("&Kapat")}, 'k', kNone},
      {"literal '&'", {Shown("&&Z")}, 'z', kNone},
      {"no button marks it", {Shown("&Kapat")}, 'x', kNone},
      {"no letter", {Shown("Kapat")}, '\0', kNone},
      {"no buttons", {}, 'k', kNone},
      {"'I' finds 'i'", {Shown("&iptal")}, 'I', 0},
      {"'İ' finds 'i'", {Shown("&iptal")}, '\xDD', 0},
      {"'i' finds 'İ'", {Shown("&\xDDptal")}, 'i', 0},
      {"'ı' is not 'i'", {Shown("&Irmak"), Shown("&iptal")}, '\xFD', kNone},
      {"'ı' finds 'ı'", {Shown("&Irmak"), Shown("&\xFDs\xFDk")}, '\xFD', 1},
      {"'Ç' finds 'ç'", {Shown("&\xE7ok")}, '\xC7', 0},
      {"'ç' finds 'Ç'", {Shown("&\xC7\xFDk")}, '\xE7', 0},
      {"focus and default play no part", {{"&Kapat", true, true, false}, Shown("&Kodek")}, 'k', 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PressedByAccelerator(c.buttons, c.letter), c.expected) << c.what;
  }
}

TEST(PressedByEnter, IsTheFocusedButtonElseTheFirstShownDefault) {
  const struct {
    const char* what;
    std::vector<KeyButton> buttons;
    std::optional<std::size_t> expected;
  } cases[] = {
      {"default", {Plain(), Default(true), Plain()}, 1},
      {"focused beats default", {Default(true), Plain(), Focused()}, 2},
      {"default focused", {Plain(), {"", true, true, true}}, 1},
      {"hidden or disabled default skipped", {Default(false), Default(true)}, 1},
      {"only a hidden default", {Default(false), Plain()}, kNone},
      {"first of several defaults", {Plain(), Default(true), Default(true)}, 1},
      {"no default", {Plain(), Plain()}, kNone},
      {"no buttons", {}, kNone},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PressedByEnter(c.buttons), c.expected) << c.what;
  }
}

}  // namespace
}  // namespace platform
