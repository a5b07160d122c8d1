/*
 * Holds the colour tables of the built-in skin and the lookups that lead to them. A caller gets a
 * skin by name, finds a section in it and asks that section for the look of a state; the results
 * refer into the skin's own storage, so nothing is copied. An unknown skin name or an undefined
 * state falls back to a default, while an unknown section gives null, which the caller has to
 * check. The brushed grain is computed from the row number alone and keeps no state.
 */
#include "resources/builtin_skin.h"

#include <algorithm>
#include <cstdlib>

namespace skin {

const Look& Section::For(State state) const {
  // The return type is spelled out because a deduced one would be a plain Look, and For would then
  // return a reference to a temporary.
  const auto or_normal = [this](const std::optional<Look>& look) -> const Look& {
    return look ? *look : normal;
  };
  switch (state) {
    case State::Hot:
      return or_normal(hot);
    case State::Pressed:
      return or_normal(pressed);
    case State::Focused:
      return or_normal(focused);
    case State::Normal:
      break;
  }
  return normal;
}

const Section* Skin::Find(std::string_view sectionName) const {
  for (const auto& section : sections) {
    if (section.name == sectionName) return &section;
  }
  return nullptr;
}

namespace {

// Well-mixed bits for a row number (the finaliser of MurmurHash3).
std::uint32_t Scramble(std::uint32_t value) {
  // Every step can be undone, so different rows never share a value, and the unsigned products
  // wrap harmlessly. Row 0 stays 0.
  value ^= value >> 16;
  value *= 0x85EBCA6Bu;
  value ^= value >> 13;
  value *= 0xC2B2AE35u;
  value ^= value >> 16;
  return value;
}

constexpr Color kInk{28, 30, 34};

constexpr Section kForm{
    .name = kFormSection,
    .brushStrength = 3,
    .normal = {.top = {232, 234, 237},
               .bottom = {198, 201, 206},
               .outline = {150, 153, 159},
               .light = {250, 251, 252},
               .dark = {176, 179, 185},
               .text = kInk},
};

constexpr Section kPanel{
    .name = "PANEL",
    .cornerRadius = 3,
    .brushStrength = 2,
    .normal = {.top = {216, 219, 223},
               .bottom = {188, 191, 197},
               .outline = {104, 108, 115},
               .light = {247, 248, 250},
               .dark = {150, 154, 160},
               .text = {70, 74, 80}},
    .focusRing = {0, 84, 166},
};

// Buttons and title-bar buttons under the mouse and held down.
constexpr Look kButtonHot{.top = {253, 253, 254},
                          .bottom = {212, 216, 222},
                          .outline = {76, 80, 88},
                          .light = {255, 255, 255},
                          .dark = {178, 182, 189},
                          .text = {0, 0, 0}};
// The shading is turned round: the face is darker at the top and the bevel's light is darker than
// its dark, so the button looks sunken.
constexpr Look kButtonPressed{.top = {170, 174, 181},
                              .bottom = {212, 215, 220},
                              .outline = {64, 67, 74},
                              .light = {146, 150, 157},
                              .dark = {226, 228, 232},
                              .text = {0, 0, 0}};

constexpr Section kButton{
    .name = kButtonSection,
    .cornerRadius = 4,
    .normal = {.top = {246, 247, 249},
               .bottom = {196, 200, 206},
               .outline = {92, 96, 103},
               .light = {255, 255, 255},
               .dark = {164, 168, 175},
               .text = kInk},
    .hot = kButtonHot,
    .pressed = kButtonPressed,
    .focused = Look{.top = {246, 247, 249},
                    .bottom = {196, 200, 206},
                    .outline = {52, 78, 120},
                    .light = {255, 255, 255},
                    .dark = {150, 160, 178},
                    .text = kInk},
    .focusRing = {0, 84, 166},
};

constexpr Section kCaption{
    .name = kCaptionSection,
    .brushStrength = 2,
    .normal = {.top = {214, 217, 222},
               .bottom = {176, 180, 187},
               .outline = {92, 96, 103},
               .light = {250, 251, 252},
               .dark = {150, 154, 160},
               .text = kInk},
};

// No focused look is set, so that state shows the normal one.
constexpr Section kCaptionButton{
    .name = kCaptionButtonSection,
    .cornerRadius = 3,
    .normal = {.top = {240, 241, 244},
               .bottom = {196, 200, 206},
               .outline = {104, 108, 115},
               .light = {255, 255, 255},
               .dark = {164, 168, 175},
               .text = {40, 43, 48}},
    .hot = kButtonHot,
    .pressed = kButtonPressed,
};

}  // namespace

Grain BrushGrain(std::uint32_t row, int strength) {
  // Also keeps a negative strength from wrapping to a huge unsigned range below.
  if (strength <= 0) return {};
  const auto range = static_cast<std::uint32_t>(2 * strength + 1);
  // With strength 3 the range is 7 and the remainder 0 to 6, so the swing runs from -3 to 3. Row 0
  // gives -3: a black veil of opacity 12. A swing of 0 gives opacity 0, which leaves the row as it
  // is.
  const int swing = static_cast<int>(Scramble(row) % range) - strength;
  return {std::min(255, std::abs(swing) * 4), swing > 0};
}

// The section array has room for exactly these five; a further section needs the array size in
// Skin raised as well.
const std::array<Skin, 1> kBuiltinSkins{{
    {.name = design::kBuiltinSkinName,
     .sections = {kForm, kPanel, kButton, kCaption, kCaptionButton}},
}};

const Skin& BuiltinSkin(std::string_view name) {
  for (const Skin& skin : kBuiltinSkins) {
    if (skin.name == name) return skin;
  }
  // Needs at least one skin in the table.
  return kBuiltinSkins.front();
}

}  // namespace skin
