#include "qt_jpeg.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <fstream>
#include <iterator>
#include <string>

#include "block_jpeg.h"
#include "qt_test_support.h"

namespace qtbackend::testing {
namespace {

std::string FileBytes(const char* path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

QImage DecodePart(const std::string& jpeg, const QRect& part) {
  platform::MemorySource source(jpeg);
  return DecodeJpegPart(source, part);
}

std::string Encoded(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  QImageWriter(&buffer, "jpeg").write(image);
  return bytes.toStdString();
}

TEST(JpegPartTest, PartIsThatOfTheWholePictureDecoded) {
  const std::string jpeg = Encoded(VariedPicture(300, 200));
  QByteArray bytes(jpeg.data(), static_cast<qsizetype>(jpeg.size()));
  QBuffer buffer(&bytes);
  const QImage whole = QImageReader(&buffer, "jpeg").read().convertToFormat(QImage::Format_RGB888);
  ASSERT_EQ(whole.size(), QSize(300, 200));
  for (const QRect part : {QRect(0, 0, 300, 200), QRect(31, 17, 90, 41), QRect(299, 199, 1, 1),
                           QRect(250, 150, 100, 100)}) {
    const QImage decoded = DecodePart(jpeg, part);
    EXPECT_EQ(decoded.format(), QImage::Format_RGB888);
    // A part reaching past the picture's edge comes back cut at the edge.
    EXPECT_EQ(decoded, whole.copy(part.intersected(whole.rect())))
        << part.x() << "," << part.y() << " " << part.width() << "x" << part.height();
  }
}

TEST(JpegPartTest, PartsOfTheWidestAndTallestPicturesTheDecoderTakesDecode) {
  const struct Case {
    QSize size;
    QRect part;
  } cases[] = {
      {{65500, 24}, {65000, 3, 500, 20}},
      {{24, 65500}, {0, 32600, 24, 300}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size.width());
    const std::string jpeg = BlockJpegWriter::Write(c.size.width(), c.size.height(), VariedShade);
    const QImage decoded = DecodePart(jpeg, c.part);
    ASSERT_EQ(decoded.size(), c.part.size());
    int wrong = 0;
    for (int y = 0; y < decoded.height(); ++y) {
      for (int x = 0; x < decoded.width(); ++x) {
        const int shade = VariedShade((c.part.x() + x) / 8, (c.part.y() + y) / 8);
        wrong += decoded.pixelColor(x, y) != QColor(shade, shade, shade);
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}

TEST(JpegPartTest, DataCutShortInTheImageDataGivesWhatCameBeforeTheCut) {
  const std::string jpeg = FileBytes(TEST_DATA_DIR "/red_blue.jpg");
  // The image data starts at 283, after the segments and the scan header.
  const QImage decoded = DecodePart(jpeg.substr(0, 300), QRect(0, 0, 64, 32));
  ASSERT_EQ(decoded.size(), QSize(64, 32));
  EXPECT_GT(decoded.pixelColor(2, 2).red(), 200);
}

}  // namespace
}  // namespace qtbackend::testing
