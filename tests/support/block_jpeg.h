// Grayscale JPEG data written block by block: every 8x8 block one flat shade, so that pictures of
// any size the format allows take little time and space to make, and every pixel is known.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qtbackend::testing {

// The shade (0 to 255) of the block in column bx and row by.
using BlockShade = std::function<int(int bx, int by)>;

// Shades that differ from each block to its neighbours, so that a crop one pixel off shows.
inline int VariedShade(int bx, int by) { return 20 + (bx * 7 + by * 13) % 211; }

class BlockJpegWriter {
 public:
  // Baseline, or progressive with its DC scan alone (the other coefficients stay zero).
  static std::string Write(int width, int height, const BlockShade& shade,
                           bool progressive = false) {
    BlockJpegWriter writer;
    writer.Headers(width, height, progressive);
    const int columns = (width + 7) / 8;
    const int rows = (height + 7) / 8;
    int previous = 0;
    for (int by = 0; by < rows; ++by) {
      for (int bx = 0; bx < columns; ++bx) {
        // With a DC quantizer of 1 the decoder's inverse DCT gives DC / 8 + 128 for every pixel.
        const int dc = (shade(bx, by) - 128) * 8;
        writer.Difference(dc - previous);
        previous = dc;
        if (!progressive) writer.Bits(0, 1);  // end of block: the AC table's only code
      }
    }
    writer.Flush();
    writer.out_ += "\xFF\xD9";
    return std::move(writer.out_);
  }

 private:
  // The DC table of the JPEG standard's examples (code lengths 2 to 9 for categories 0 to 11).
  static constexpr std::uint8_t kDcCounts[16] = {0, 1, 5, 1, 1, 1, 1, 1, 1};

  BlockJpegWriter() {
    // Canonical codes, category by category.
    int code = 0;
    for (int length = 1; length <= 16; ++length) {
      for (int i = 0; i < kDcCounts[length - 1]; ++i) dcCodes_.push_back({code++, length});
      code <<= 1;
    }
  }

  void Segment(unsigned marker, const std::string& body) {
    const std::size_t length = body.size() + 2;
    out_ += {'\xFF', static_cast<char>(marker), static_cast<char>(length >> 8),
             static_cast<char>(length & 0xFF)};
    out_ += body;
  }

  static std::string Word(int value) {
    return {static_cast<char>(value >> 8), static_cast<char>(value & 0xFF)};
  }

  void Headers(int width, int height, bool progressive) {
    out_ = "\xFF\xD8";
    Segment(0xDB, std::string(1, '\0') + std::string(64, '\x01'));
    Segment(progressive ? 0xC2 : 0xC0,
            std::string(1, 8) + Word(height) + Word(width) + std::string("\x01\x01\x11\x00", 4));
    std::string dc(1, '\x00');
    dc.append(reinterpret_cast<const char*>(kDcCounts), 16);
    for (char category = 0; category < 12; ++category) dc += category;
    Segment(0xC4, dc);
    if (!progressive) Segment(0xC4, std::string("\x10\x01", 2) + std::string(15, '\0') + '\0');
    Segment(0xDA, std::string("\x01\x01\x00\x00", 4) + (progressive ? '\x00' : '\x3F') + '\0');
  }

  void Difference(int difference) {
    const int magnitude = difference < 0 ? -difference : difference;
    int category = 0;
    while (magnitude >> category) ++category;
    Bits(dcCodes_[category].code, dcCodes_[category].length);
    if (category > 0) {
      Bits(difference < 0 ? difference + (1 << category) - 1 : difference, category);
    }
  }

  void Bits(int value, int count) {
    for (int bit = count - 1; bit >= 0; --bit) {
      byte_ = static_cast<std::uint8_t>(byte_ << 1 | ((value >> bit) & 1));
      if (++filled_ == 8) Emit();
    }
  }

  void Emit() {
    out_ += static_cast<char>(byte_);
    if (byte_ == 0xFF) out_ += '\0';  // stuffed, so that it reads as data and not a marker
    byte_ = 0;
    filled_ = 0;
  }

  // The last byte is padded with one bits.
  void Flush() {
    while (filled_ != 0) Bits(1, 1);
  }

  struct Code {
    int code;
    int length;
  };
  std::vector<Code> dcCodes_;
  std::string out_;
  std::uint8_t byte_ = 0;
  int filled_ = 0;
};

}  // namespace qtbackend::testing
