/*
 * Describes the main window as constant data: its form properties, then its elements with their
 * boxes, texts, fonts and tab order. An element names its parent by text, and an empty parent
 * means the window. ElementNamed is the lookup by name, so a name changed here has to change
 * wherever it is asked for.
 */
#include "resources/form_design.h"

#include <stdexcept>

namespace design {

namespace {
constexpr std::string_view kFilmTitle = "Film Ba\xFEl\xFD\xF0\xFD";  // "Film Başlığı"
}

// The 472 wide banner panels start at 8 and end at 480, which leaves the same margin of 8 on the
// right.
const Form kMainForm{"frmMain", 488, 504, kSilver, kWindowFont, true};

// An image's box counts from its panel's corner: at 2, 2 and 240 by 320 it fills the 244 by 324
// cover panel inside the bevel of 2. Both buttons start hidden.
const std::array<Element, 10> kMainFormElements{{
    {.name = "lblShadow",
     .kind = Kind::Label,
     .parent = {},
     .box = {9, 75, 472, 20},
     .caption = kFilmTitle,
     .font = kShadowFont,
     .decoration = true},
    {.name = "lblTitle",
     .kind = Kind::Label,
     .parent = {},
     .box = {8, 73, 472, 20},
     .caption = kFilmTitle,
     .font = kTitleFont},
    {.name = "pnlCover",
     .kind = Kind::Panel,
     .parent = {},
     .box = {8, 98, 244, 324},
     .caption = "Kapak",
     .tabOrder = 2,
     .skinSection = "PANEL",
     .bevelWidth = 2},
    {.name = "imgCover",
     .kind = Kind::Image,
     .parent = "pnlCover",
     .box = {2, 2, 240, 320},
     .caption = {}},
    {.name = "btnFilterPack",
     .kind = Kind::Button,
     .parent = {},
     .box = {263, 380, 216, 20},
     .caption = "Filtre Paketi",
     .visible = false,
     .tabStop = true,
     .tabOrder = 0,
     .skinSection = "BUTTON"},
    {.name = "btnClose",
     .kind = Kind::Button,
     .parent = {},
     .box = {263, 402, 216, 20},
     .caption = "Kapat",
     .visible = false,
     .tabStop = true,
     .tabOrder = 1,
     .skinSection = "BUTTON"},
    {.name = "pnlBanner1",
     .kind = Kind::Panel,
     .parent = {},
     .box = {8, 8, 472, 64},
     .caption = "Reklam",
     .tabOrder = 3,
     .skinSection = "PANEL",
     .bevelWidth = 2},
    {.name = "imgBanner1",
     .kind = Kind::Image,
     .parent = "pnlBanner1",
     .box = {2, 2, 468, 60},
     .caption = {},
     .cursor = Cursor::HandPoint},
    {.name = "pnlBanner2",
     .kind = Kind::Panel,
     .parent = {},
     .box = {8, 430, 472, 64},
     .caption = "Reklam",
     .tabOrder = 4,
     .skinSection = "PANEL",
     .bevelWidth = 2},
    {.name = "imgBanner2",
     .kind = Kind::Image,
     .parent = "pnlBanner2",
     .box = {2, 2, 468, 60},
     .caption = {},
     .cursor = Cursor::HandPoint},
}};

// The reference points into the constant table and stays valid while the program runs.
const Element& ElementNamed(std::string_view name) {
  for (const Element& element : kMainFormElements) {
    if (element.name == name) return element;
  }
  throw std::logic_error("element missing from the window design");
}

}  // namespace design
