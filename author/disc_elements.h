// The window's configurable elements as the checks name them: each section with the controls the
// set-up gave its values to.
#pragma once

#include <string>
#include <string_view>

#include "resources/defaults.h"
#include "launcher/launcher_settings.h"

namespace author {

// A picture frame: a panel with the image inside its bevel.
struct FrameElement {
  std::string_view title;  // as dry-run lists it
  std::string_view section;
  std::string_view panel;
  std::string_view image;
  std::string TLauncherSettings::*picture;  // the stem the set-up stored
  std::string TLauncherSettings::*url;      // the link a click opens
};

inline constexpr FrameElement kFrameElements[] = {
    {"Upper banner", defaults::kBanner1.section, "pnlBanner1", "imgBanner1",
     &TLauncherSettings::Banner1Picture, &TLauncherSettings::Banner1Url},
    {"Lower banner", defaults::kBanner2.section, "pnlBanner2", "imgBanner2",
     &TLauncherSettings::Banner2Picture, &TLauncherSettings::Banner2Url},
    {"Cover", defaults::kCover.section, "pnlCover", "imgCover", &TLauncherSettings::CoverPicture,
     &TLauncherSettings::CoverUrl},
};

}  // namespace author
