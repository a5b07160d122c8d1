/*
 * Builds JPEG data piece by piece and checks what FrameSize and FrameHeader read from it. Segment
 * and Frame make the pieces, kStart goes in front, and the reader gets the bytes through a
 * ByteSource: a MemorySource for plain data, a CountingSource to bound the number and size of
 * reads, or a FailingSource to bring in errors. The reader goes from segment to segment by their
 * stated lengths until it meets a frame header. Malformed, truncated or unreadable data gives an
 * empty optional, not a partial size.
 */
#include "platform/jpeg_header.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace {

using jpeg::FrameSize;
using jpeg::Size;

const std::string kStart("\xFF\xD8", 2);

// The stated length counts its own two bytes but not the marker, hence the + 2. It is written as
// 16 bits, high byte first, so a body can have at most 65533 bytes.
std::string Segment(unsigned marker, std::string_view body) {
  const std::size_t length = body.size() + 2;
  std::string segment{'\xFF', static_cast<char>(marker), static_cast<char>(length >> 8),
                      static_cast<char>(length & 0xFF)};
  return segment.append(body);
}

// A frame header of one component.
std::string Frame(unsigned marker, int width, int height, char precision = 8) {
  // The height comes before the width, both with the high byte first: 300 is written as 01 2C and
  // 468 as 01 D4. The four bytes after them are the component count and the one component's
  // number, sampling factors and table.
  const std::string body{precision,
                         static_cast<char>(height >> 8),
                         static_cast<char>(height & 0xFF),
                         static_cast<char>(width >> 8),
                         static_cast<char>(width & 0xFF),
                         1,
                         1,
                         0x11,
                         0};
  return Segment(marker, body);
}

std::string Repeated(std::string_view piece, std::size_t times) {
  std::string out;
  out.reserve(piece.size() * times);
  for (std::size_t i = 0; i < times; ++i) out += piece;
  return out;
}

std::optional<Size> FrameSizeOf(std::string_view data) {
  platform::MemorySource source(data);
  return FrameSize(source);
}

TEST(JpegFrameSizeTest, EveryFrameKindGivesTheSizeAndTheOtherMarkersOfItsRangeAreSkipped) {
  for (unsigned marker = 0xC0; marker <= 0xCF; ++marker) {
    SCOPED_TRACE(marker);
    // The second frame tells the two outcomes apart: 1 by 2 can be the answer only if the first
    // segment was skipped, as after 0xC4, while a real frame in first place must win with 468 by
    // 300.
    const bool frame = marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    // DHT, JPG and DAC are segments like any other: the frame after them counts.
    const std::string data = kStart + Frame(marker, 468, 300) + Frame(0xC0, 1, 2);
    EXPECT_EQ(FrameSizeOf(data), (frame ? Size{468, 300} : Size{1, 2}));
  }
}

// The kinds decoders differ on: arithmetic coding (SOF9 and on), lossless frames (SOF3, 7, 11
// and 15) and 12-bit samples.
TEST(JpegFrameHeaderTest, TellsTheCodingOfEachFrameKind) {
  const struct Case {
    unsigned marker;
    char precision;
    bool arithmetic;
    bool lossless;
  } cases[] = {
      {0xC0, 8, false, false}, {0xC1, 12, false, false}, {0xC2, 8, false, false},
      {0xC3, 16, false, true}, {0xC5, 8, false, false},  {0xC7, 12, false, true},
      {0xC9, 8, true, false},  {0xCA, 12, true, false},  {0xCB, 8, true, true},
      {0xCD, 8, true, false},  {0xCF, 8, true, true},
  };
  // The precision is handed on as the header states it. In this table the flags follow the marker:
  // arithmetic from 0xC9 on, lossless where its two lowest bits are both set, so 0xCB is both and
  // 0xCA just arithmetic.
  for (const Case& c : cases) {
    const std::string data = kStart + Frame(c.marker, 4, 3, c.precision);
    platform::MemorySource source(data);
    EXPECT_EQ(jpeg::FrameHeader(source),
              (jpeg::Frame{{4, 3}, c.precision, c.arithmetic, c.lossless}))
        << std::hex << c.marker;
  }
}

TEST(JpegFrameSizeTest, ReadsTheFrameHeaderAndRejectsWhatIsNotJpeg) {
  const std::string frame = Frame(0xC0, 468, 300);
  // The count of 14 is needed because the contents hold zero bytes; without it the string would
  // end after "JFIF".
  const std::string app0 = Segment(0xE0, std::string("JFIF\0\1\2\0\0\1\0\1\0\0", 14));
  const struct Case {
    const char* what;
    std::string data;
    std::optional<Size> size;
  } cases[] = {
      {"frame after the start", kStart + frame, Size{468, 300}},
      {"tables and an application segment first",
       kStart + app0 + Segment(0xDB, std::string(65, '\1')) + Segment(0xC4, "\0") + frame,
       Size{468, 300}},
      {"fill bytes before markers", kStart + "\xFF\xFF\xFF" + app0 + "\xFF" + frame,
       Size{468, 300}},
      // A frame header inside a segment's contents is data, not a frame.
      {"frame-like bytes in a skipped segment",
       kStart + Segment(0xE1, Frame(0xC0, 9, 9)) + Segment(0xFE, "\xFF\xC2") + frame,
       Size{468, 300}},
      {"restart and TEM markers stand alone", kStart + "\xFF\xD0\xFF\x01" + frame, Size{468, 300}},
      {"largest size", kStart + Frame(0xC2, 65535, 65535), Size{65535, 65535}},
      {"frame header longer than needed",
       kStart + Segment(0xC0, std::string("\x08\x00\x02\x00\x03", 5)), Size{3, 2}},

      {"no width", kStart + Frame(0xC0, 0, 300), std::nullopt},
      {"no height, left to a DNL marker", kStart + Frame(0xC0, 468, 0), std::nullopt},
      {"frame header too short for a size", kStart + Segment(0xC0, "\x08\x01\x2C\x01"),
       std::nullopt},
      {"segment length below its own two bytes", kStart + "\xFF\xE0\x00\x01" + frame, std::nullopt},
      {"segment length of zero", kStart + std::string("\xFF\xE0\x00\x00", 4) + frame, std::nullopt},
      {"segment running past the end", kStart + std::string("\xFF\xDB\x01\x00\x00", 5),
       std::nullopt},
      {"image data before any frame", kStart + Segment(0xDA, "\x01\x01\x00"), std::nullopt},
      {"end before any frame", kStart + "\xFF\xD9" + frame, std::nullopt},
      {"second start", kStart + kStart + frame, std::nullopt},
      {"no marker where a segment starts", kStart + "garbage" + frame, std::nullopt},
      {"start alone", kStart, std::nullopt},
      {"empty", "", std::nullopt},
      {"one byte", "\xFF", std::nullopt},
      {"PNG", "\x89PNG\r\n\x1A\n", std::nullopt},
      {"text", "[Window]\r\nWidth=488\r\n", std::nullopt},
  };
  // A size needs five bytes of frame header: 08, 00 02, 00 03 reads as precision 8, height 2 and
  // width 3. A zero in either direction makes the whole answer empty.
  for (const auto& c : cases) {
    EXPECT_EQ(FrameSizeOf(c.data), c.size) << c.what;
  }
}

TEST(JpegFrameSizeTest, DataCutShortBeforeTheWidthIsNotJpeg) {
  const std::string data = kStart + Segment(0xE0, "JFIF") + Frame(0xC0, 468, 300);
  // The width is the frame header's last field read.
  const std::size_t needed = data.size() - 4;
  // Every shorter prefix must fail, the empty one included. The limit leaves out the four
  // component bytes after the width, so the last check also shows that a frame header may be cut
  // short of its stated length once both sizes are there.
  for (std::size_t length = 0; length < needed; ++length) {
    EXPECT_EQ(FrameSizeOf(std::string_view(data).substr(0, length)), std::nullopt) << length;
  }
  EXPECT_EQ(FrameSizeOf(std::string_view(data).substr(0, needed)), (Size{468, 300}));
}

// Serves a prefix of real bytes and then zeros up to `size`, and counts what is asked of it.
class CountingSource : public platform::ByteSource {
 public:
  // The size may be far larger than the prefix, which lets a case pose as a terabyte file without
  // holding its bytes.
  CountingSource(std::string prefix, std::uint64_t size)
      : prefix_(std::move(prefix)), size_(size) {}

  // Gives the number of bytes served: fewer than asked for near the end and 0 at or past it. An
  // empty optional would mean a read error instead. Both counters go by the request, so reads past
  // the end count too.
  std::optional<std::size_t> ReadAt(std::uint64_t offset, std::span<char> out) override {
    ++reads;
    largest = std::max(largest, out.size());
    // Must come before the subtraction below, which is unsigned: past the end it would wrap round
    // to a huge count.
    if (offset >= size_) return 0;
    const auto count =
        static_cast<std::size_t>(std::min<std::uint64_t>(out.size(), size_ - offset));
    for (std::size_t i = 0; i < count; ++i) {
      out[i] = offset + i < prefix_.size() ? prefix_[offset + i] : '\0';
    }
    return count;
  }

  int reads = 0;
  std::size_t largest = 0;

 private:
  std::string prefix_;
  std::uint64_t size_;
};

TEST(JpegFrameSizeTest, CostsAFewSmallReadsWhateverTheFileSize) {
  const std::string frame = Frame(0xC0, 468, 300);
  // With the two length bytes this makes 65535, the most a segment can state.
  const std::string largest = Segment(0xE1, std::string(65533, 'x'));
  constexpr std::uint64_t kTerabyte = std::uint64_t{1} << 40;
  const struct Case {
    const char* what;
    std::string data;
    std::uint64_t size;
    std::optional<Size> found;
    // An upper bound, not an exact count. Ten segments are allowed 12 reads: one for each, and two
    // more for the start and the frame.
    int maxReads;
  } cases[] = {
      {"largest segment before the frame", kStart + largest + frame, 0, Size{468, 300}, 3},
      {"frame at the start of a terabyte", kStart + frame, kTerabyte, Size{468, 300}, 2},
      // Skipped contents are never read: a terabyte of segments costs a read per segment.
      {"ten largest segments in a terabyte", kStart + Repeated(largest, 10) + frame, kTerabyte,
       Size{468, 300}, 12},
      // Data made of nothing but tiny segments or fill bytes is given up on.
      {"a million empty segments", kStart + Repeated("\xFF\xE0\x00\x02", 1'000'000) + frame, 0,
       std::nullopt, 4097},
      {"a million fill bytes", kStart + std::string(1'000'000, '\xFF') + frame, 0, std::nullopt,
       4097},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A size of 0 in the table falls back to the length of the data itself.
    CountingSource source(c.data, std::max<std::uint64_t>(c.size, c.data.size()));
    EXPECT_EQ(FrameSize(source), c.found);
    // The bound shows that the reader gives up early: a million fill bytes would take 62,500 reads
    // of 16 bytes to get through, well over the 4097 allowed.
    EXPECT_LE(source.reads, c.maxReads);
    EXPECT_LE(source.largest, 16u);
  }
}

// The counterpart of the cases that are given up on: a thousand segments of 15 bytes each must
// still be walked through, so a limit on segments may not be set below that.
TEST(JpegFrameSizeTest, ManySegmentsBeforeTheFrameAreStillRead) {
  const std::string data =
      kStart + Repeated(Segment(0xE2, "ICC_PROFILE"), 1000) + Frame(0xC1, 7, 5);
  EXPECT_EQ(FrameSizeOf(data), (Size{7, 5}));
}

// Fails every read from `failAt` on.
class FailingSource : public platform::MemorySource {
 public:
  FailingSource(std::string_view data, std::uint64_t failAt)
      : MemorySource(data), failAt_(failAt) {}
  std::optional<std::size_t> ReadAt(std::uint64_t offset, std::span<char> out) override {
    // Goes by where a read starts: one that begins before failAt_ is served in full, even if it
    // reaches beyond it.
    if (offset >= failAt_) return std::nullopt;
    return MemorySource::ReadAt(offset, out);
  }

 private:
  std::uint64_t failAt_;
};

TEST(JpegFrameSizeTest, ReadErrorIsNotJpeg) {
  const std::string app0 = Segment(0xE0, "JFIF");
  const std::string data = kStart + app0 + Frame(0xC0, 468, 300);
  // The offsets make the start, the first segment and the frame header fail in turn. The
  // application segment takes 8 bytes, so the last one is 2 + 8 = 10, where the frame's marker
  // stands.
  for (const std::uint64_t failAt : {std::uint64_t{0}, std::uint64_t{2}, 2 + app0.size()}) {
    FailingSource source(data, failAt);
    EXPECT_EQ(FrameSize(source), std::nullopt) << failAt;
  }
}

}  // namespace
