// The launcher window as designed: window properties and every element, in design order.
// Texts are Windows-1254.
#pragma once

#include <array>
#include <string_view>

namespace design {

struct Box {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const Box&, const Box&) = default;
};

struct Color {
  unsigned char r = 0;
  unsigned char g = 0;
  unsigned char b = 0;
  friend bool operator==(const Color&, const Color&) = default;
};

inline constexpr Color kSilver{192, 192, 192};
inline constexpr Color kGray{128, 128, 128};
inline constexpr Color kNavy{0, 0, 128};
inline constexpr Color kWindowText{0, 0, 0};

struct Font {
  std::string_view family;
  int pixelHeight = 11;  // 8 point at 96 dpi
  bool bold = true;
  Color color = kWindowText;
};

inline constexpr Font kWindowFont{"Tahoma", 11, true, kWindowText};
inline constexpr Font kControlFont{"Tahoma", 11, true, kSilver};
inline constexpr Font kTitleFont{"Tahoma", 16, true, kNavy};
inline constexpr Font kShadowFont{"Tahoma", 16, true, kGray};

enum class Kind { Label, Panel, Image, Button };
enum class Cursor { Arrow, HandPoint };

struct Element {
  std::string_view name;
  Kind kind;
  std::string_view parent;  // empty: the window itself
  Box box;
  std::string_view caption;
  Font font = kControlFont;
  bool visible = true;
  Cursor cursor = Cursor::Arrow;
  bool tabStop = false;
  int tabOrder = -1;
  std::string_view skinSection;  // skinned panels and buttons
  int bevelWidth = 0;            // panels
  bool decoration = false;       // drawn only, never read out by a screen reader
};

struct Form {
  std::string_view caption;
  int clientWidth;
  int clientHeight;
  Color color;
  Font font;
  bool keyPreview;
};

// The window's frame as the skin draws it: a border all round, the title bar inside it at the
// top, minimize and close buttons at the title bar's right end. Design pixels.
struct Frame {
  int border = 1;
  int titleHeight = 20;
  int buttonWidth = 17;
  int buttonHeight = 14;
  int buttonGap = 2;  // between the buttons, and to the right of the close button with 1 more
  int glyph = 7;      // the minimize and close marks
};
inline constexpr Frame kSkinnedFrame{};

// A movie button made at run time gets the skinned button class's own box until the launcher
// places it.
inline constexpr Box kRuntimeButtonBox{0, 0, 75, 25};
// Outline and bevel ring together, where the skin does not set them: a button's outline and a
// one-pixel ring, a title-bar button's outline alone.
inline constexpr int kButtonBevel = 2;
inline constexpr int kCaptionButtonBevel = 1;

extern const Form kMainForm;
extern const std::array<Element, 10> kMainFormElements;

// The designed element of that name; std::logic_error when there is none.
const Element& ElementNamed(std::string_view name);

// The built-in skin's name, also the skin the window is designed with.
inline constexpr std::string_view kBuiltinSkinName = "MacMetal (internal)";

}  // namespace design
