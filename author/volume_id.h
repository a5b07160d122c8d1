// The disc image's ISO 9660 volume id, made from the film's title.
#pragma once

#include <string>
#include <string_view>

namespace author {

// Used when the title leaves no letter or digit.
inline constexpr std::string_view kFallbackVolumeId = "AUTORUN";

// The title (Windows-1254) in what a volume id may hold: at most 32 of A-Z, 0-9 and _. Letters
// lose their marks (Turkish ones too: "Gün Işığı" gives GUN_ISIGI), every run of other characters
// becomes one _, and none leads or ends it.
std::string VolumeId(std::string_view title);

}  // namespace author
