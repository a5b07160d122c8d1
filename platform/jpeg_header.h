// The frame header of a JPEG picture: its size and coding, read from the markers before the image
// data.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/byte_source.h"

namespace jpeg {

// What a decoder may take for the buffers of a whole picture, on every platform.
inline constexpr std::uint64_t kDecodeMemoryCap = 256 * 1024 * 1024;

struct Size {
  int width = 0;
  int height = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

// How the picture's data is coded, as its frame marker (SOF0 to SOF15) and precision say.
struct Frame {
  Size size;
  int precision = 8;        // bits a sample: 8 in common pictures, 12 in extended ones
  bool arithmetic = false;  // SOF9 to SOF15: arithmetic coding instead of Huffman's
  bool lossless = false;    // SOF3, SOF7, SOF11, SOF15
  friend bool operator==(const Frame&, const Frame&) = default;
};

// The frame header; nothing when the data is not JPEG, or when the frame leaves a size to later
// data (a height of 0). Reads only the segment headers up to the frame header, one small read
// each, skipping the segments' contents, so the cost does not grow with the file.
std::optional<Frame> FrameHeader(platform::ByteSource& source);

// The picture size from the frame header; nothing when the data is not JPEG, or when the frame
// leaves a size to later data (a height of 0). Reads only the segment headers up to the frame
// header, one small read each, skipping the segments' contents, so the cost does not grow with
// the file.
std::optional<Size> FrameSize(platform::ByteSource& source);

}  // namespace jpeg
