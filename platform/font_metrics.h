// A font's line as Windows sets it: the baseline lies the font's Windows ascent (the OS/2 table's
// usWinAscent) below the line's top, and a line is that ascent and the Windows descent tall. The
// typographic ascent some toolkits take instead can lie below the marks of capitals (Ü, İ).
#pragma once

#include <optional>
#include <string_view>

namespace fontmetrics {

struct LineMetrics {
  int ascent = 0;   // pixels from the line's top to the baseline
  int descent = 0;  // pixels from the baseline to the line's bottom
  int Height() const { return ascent + descent; }
  friend bool operator==(const LineMetrics&, const LineMetrics&) = default;
};

// From the raw 'head' and 'OS/2' tables of a TrueType or OpenType font, for a font of pixelHeight
// pixels to the em. Every part of a glyph within the Windows ascent and descent lies inside the
// line: both are rounded up to whole pixels. Nothing when a table is too short or the em is 0.
std::optional<LineMetrics> WindowsLine(std::string_view head, std::string_view os2,
                                       int pixelHeight);

}  // namespace fontmetrics
