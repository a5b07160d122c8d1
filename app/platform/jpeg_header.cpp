#include "jpeg_header.h"

#include <array>

namespace jpeg {

namespace {

constexpr unsigned kMarkerStart = 0xFF;
constexpr unsigned kStartOfImage = 0xD8;
constexpr unsigned kStartOfScan = 0xDA;
// Real pictures carry a few dozen segments before the frame header; a file made of nothing but
// tiny segments or fill bytes is not a picture, and must not cost a read per byte.
constexpr int kMaxMarkers = 4096;

// SOF0 to SOF15, less DHT (C4), JPG (C8) and DAC (CC), which share the range.
bool IsFrameHeader(unsigned marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Exactly out.size() bytes at offset, or false.
bool ReadExactly(platform::ByteSource& source, std::uint64_t offset, std::span<char> out) {
  const std::optional<std::size_t> count = source.ReadAt(offset, out);
  return count && *count == out.size();
}

}  // namespace

std::optional<Size> FrameSize(platform::ByteSource& source) {
  std::array<char, 9> bytes{};
  const auto byte = [&bytes](std::size_t at) -> unsigned {
    return static_cast<unsigned char>(bytes[at]);
  };
  const auto word = [&byte](std::size_t at) { return byte(at) << 8 | byte(at + 1); };
  if (!ReadExactly(source, 0, std::span(bytes).first(2)) || byte(0) != kMarkerStart ||
      byte(1) != kStartOfImage) {
    return std::nullopt;
  }
  // Segments up to the frame header: marker, big-endian length (itself included), contents.
  std::uint64_t at = 2;
  for (int markers = 0; markers < kMaxMarkers; ++markers) {
    if (!ReadExactly(source, at, std::span(bytes).first(2)) || byte(0) != kMarkerStart) {
      return std::nullopt;
    }
    const unsigned marker = byte(1);
    if (marker == kMarkerStart) {  // fill byte
      ++at;
      continue;
    }
    if (marker == kStartOfScan) return std::nullopt;  // image data before any frame
    if (!ReadExactly(source, at + 2, std::span(bytes).first(2))) return std::nullopt;
    const unsigned length = word(0);
    if (length < 2) return std::nullopt;
    if (IsFrameHeader(marker)) {
      // Length, sample precision, then height and width.
      if (length < 7 || !ReadExactly(source, at + 2, std::span(bytes).first(7))) {
        return std::nullopt;
      }
      const Size size{static_cast<int>(word(5)), static_cast<int>(word(3))};
      if (size.width == 0 || size.height == 0) return std::nullopt;
      return size;
    }
    at += 2 + length;
  }
  return std::nullopt;
}

}  // namespace jpeg
