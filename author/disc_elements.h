// The window's configurable elements as the checks name them: each section with the controls the
// set-up gave its values to.
#pragma once

#include <string>
#include <string_view>

#include "launcher_settings.h"

namespace author {

// A picture frame: a panel with the image inside its bevel.
struct FrameElement {
  std::string_view section;
  std::string_view panel;
  std::string_view image;
  std::string TLauncherSettings::*picture;  // the stem the set-up stored
};

inline constexpr FrameElement kFrameElements[] = {
    {"Banner1", "pnlBanner1", "imgBanner1", &TLauncherSettings::Banner1Picture},
    {"Banner2", "pnlBanner2", "imgBanner2", &TLauncherSettings::Banner2Picture},
    {"Cover", "pnlCover", "imgCover", &TLauncherSettings::CoverPicture},
};

}  // namespace author
