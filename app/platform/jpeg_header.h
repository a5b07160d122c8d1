// The frame header of a JPEG picture: its size, read from the markers before the image data.
#pragma once

#include <optional>

#include "byte_source.h"

namespace jpeg {

struct Size {
  int width = 0;
  int height = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

// The picture size from the frame header; nothing when the data is not JPEG. Reads only the
// segment headers up to the frame header, skipping the segments' contents, so the cost does
// not grow with the file.
std::optional<Size> FrameSize(platform::ByteSource& source);

}  // namespace jpeg
