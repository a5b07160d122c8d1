#include "qt_jpeg.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace qtbackend {
namespace {

std::string FileBytes(const char* path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(JpegFrameSizeTest, ReadsTheFrameHeaderAndRejectsWhatIsNotJpeg) {
  const std::string jpeg = FileBytes(TEST_DATA_DIR "/red_blue.jpg");
  ASSERT_FALSE(jpeg.empty());
  // SOI, an APP0 segment of four bytes, then the given segment.
  const auto stream = [](std::string segment) {
    return std::string("\xFF\xD8\xFF\xE0\x00\x04\x00\x00", 8) + segment;
  };
  const struct Case {
    const char* what;
    std::string data;
    std::optional<QSize> size;
  } cases[] = {
      {"picture file", jpeg, QSize(64, 32)},
      {"baseline frame",
       stream(std::string("\xFF\xC0\x00\x0B\x08\x01\x2C\x01\xD4\x01\x01\x11\x00", 13)),
       QSize(468, 300)},
      {"progressive frame behind fill bytes",
       stream(std::string("\xFF\xFF\xFF\xC2\x00\x0B\x08\x00\x3C\x01\xD4\x01\x01\x11\x00", 15)),
       QSize(468, 60)},
      {"cut short before the frame", jpeg.substr(0, 40), std::nullopt},
      {"frame of no height",
       stream(std::string("\xFF\xC0\x00\x0B\x08\x00\x00\x01\xD4\x01\x01\x11\x00", 13)),
       std::nullopt},
      {"scan before any frame", stream(std::string("\xFF\xDA\x00\x02", 4)), std::nullopt},
      {"segment running past the end", stream(std::string("\xFF\xDB\x01\x00\x00", 5)),
       std::nullopt},
      {"no marker where a segment starts", stream("garbage"), std::nullopt},
      {"PNG", FileBytes(TEST_DATA_DIR "/not_jpeg.png"), std::nullopt},
      {"text", FileBytes(TEST_DATA_DIR "/not_a_picture.txt"), std::nullopt},
      {"empty", "", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(JpegFrameSize(c.data), c.size) << c.what;
  }
}

TEST(JpegFrameSizeTest, DecodedPictureHasTheFrameSize) {
  const std::string jpeg = FileBytes(TEST_DATA_DIR "/red_blue.jpg");
  EXPECT_EQ(DecodeJpeg(jpeg).size(), QSize(64, 32));
  EXPECT_TRUE(DecodeJpeg(jpeg.substr(0, 40)).isNull());
}

}  // namespace
}  // namespace qtbackend
