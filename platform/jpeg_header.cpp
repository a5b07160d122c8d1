#include "platform/jpeg_header.h"

#include <array>

namespace jpeg {

namespace {

constexpr unsigned kMarkerStart = 0xFF;
constexpr unsigned kStartOfImage = 0xD8;
constexpr unsigned kEndOfImage = 0xD9;
constexpr unsigned kStartOfScan = 0xDA;
// Real pictures carry a few dozen segments before the frame header; a file made of nothing but
// tiny segments or fill bytes is not a picture, and must not cost a read per byte.
constexpr int kMaxMarkers = 4096;

// SOF0 to SOF15, less DHT (C4), JPG (C8) and DAC (CC), which share the range.
bool IsFrameHeader(unsigned marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Markers that stand alone, without a length: TEM and the restart markers.
bool StandsAlone(unsigned marker) { return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7); }

}  // namespace

std::optional<Frame> FrameHeader(platform::ByteSource& source) {
  // Enough for a marker, a segment length, and a frame header's precision, height and width.
  std::array<char, 9> bytes{};
  const auto byte = [&bytes](std::size_t at) -> unsigned {
    return static_cast<unsigned char>(bytes[at]);
  };
  const auto word = [&byte](std::size_t at) { return byte(at) << 8 | byte(at + 1); };
  const auto read = [&](std::uint64_t offset) -> std::size_t {
    return source.ReadAt(offset, bytes).value_or(0);
  };
  if (read(0) < 2 || byte(0) != kMarkerStart || byte(1) != kStartOfImage) return std::nullopt;
  // Segments up to the frame header: marker, big-endian length (itself included), contents.
  std::uint64_t at = 2;
  for (int markers = 0; markers < kMaxMarkers; ++markers) {
    const std::size_t count = read(at);
    if (count < 2 || byte(0) != kMarkerStart) return std::nullopt;
    const unsigned marker = byte(1);
    if (marker == kMarkerStart) {  // fill byte
      ++at;
      continue;
    }
    if (StandsAlone(marker)) {
      at += 2;
      continue;
    }
    // Image data, an end or a second start before any frame.
    if (marker == kStartOfScan || marker == kEndOfImage || marker == kStartOfImage) {
      return std::nullopt;
    }
    if (count < 4) return std::nullopt;
    const unsigned length = word(2);
    if (length < 2) return std::nullopt;
    if (IsFrameHeader(marker)) {
      // Length, sample precision, then height and width.
      if (length < 7 || count < 9) return std::nullopt;
      const Size size{static_cast<int>(word(7)), static_cast<int>(word(5))};
      if (size.width == 0 || size.height == 0) return std::nullopt;
      return Frame{size, static_cast<int>(byte(4)), marker >= 0xC9, (marker & 3) == 3};
    }
    at += 2 + length;
  }
  return std::nullopt;
}

std::optional<Size> FrameSize(platform::ByteSource& source) {
  const std::optional<Frame> frame = FrameHeader(source);
  if (!frame) return std::nullopt;
  return frame->size;
}

}  // namespace jpeg
