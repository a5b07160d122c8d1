#include "qt_jpeg.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <cstddef>

namespace qtbackend {

namespace {

constexpr unsigned kMarkerStart = 0xFF;
constexpr unsigned kStartOfImage = 0xD8;
constexpr unsigned kStartOfScan = 0xDA;

// SOF0 to SOF15, less DHT (C4), JPG (C8) and DAC (CC), which share the range.
bool IsFrameHeader(unsigned marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

}  // namespace

std::optional<QSize> JpegFrameSize(std::string_view data) {
  const auto byte = [&data](std::size_t at) -> unsigned {
    return static_cast<unsigned char>(data[at]);
  };
  const auto word = [&byte](std::size_t at) { return byte(at) << 8 | byte(at + 1); };
  if (data.size() < 4 || byte(0) != kMarkerStart || byte(1) != kStartOfImage) return std::nullopt;
  // Segments up to the frame header: marker, big-endian length (itself included), contents.
  std::size_t at = 2;
  while (at + 4 <= data.size()) {
    if (byte(at) != kMarkerStart) return std::nullopt;
    const unsigned marker = byte(at + 1);
    if (marker == kMarkerStart) {  // fill byte
      ++at;
      continue;
    }
    const std::size_t length = word(at + 2);
    if (length < 2 || at + 2 + length > data.size()) return std::nullopt;
    if (IsFrameHeader(marker)) {
      // Sample precision, then height and width.
      if (length < 7) return std::nullopt;
      const QSize size(static_cast<int>(word(at + 7)), static_cast<int>(word(at + 5)));
      if (size.isEmpty()) return std::nullopt;
      return size;
    }
    if (marker == kStartOfScan) return std::nullopt;  // image data before any frame
    at += 2 + length;
  }
  return std::nullopt;
}

QImage DecodeJpeg(std::string_view data) {
  QByteArray bytes = QByteArray::fromRawData(data.data(), static_cast<qsizetype>(data.size()));
  QBuffer buffer(&bytes);
  QImageReader reader(&buffer, "jpeg");
  reader.setAutoDetectImageFormat(false);
  reader.setAutoTransform(false);
  return reader.read();
}

}  // namespace qtbackend
