// cover_maker: writes a JPEG cover with a pattern and the part of it a frame shows.
//
//   cover_maker OUT.jpg CENTRE.png WIDTH HEIGHT FRAME_WIDTH FRAME_HEIGHT
//
// The pattern is smooth waves of different lengths in each channel with a thin grid, so any
// crop at another place than the centre looks different. CENTRE.png is the frame's view of the
// written file: the picture centred on the frame, unscaled, offsets halved toward zero, decoded
// from OUT.jpg itself so it holds the same JPEG rounding.
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QRect>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

namespace {

constexpr int kQuality = 90;
constexpr int kGridStep = 100;

unsigned char Wave(int at, double length) {
  return static_cast<unsigned char>(127.5 + 127.5 * std::sin(2 * std::numbers::pi * at / length));
}

QImage Pattern(int width, int height) {
  QImage image(width, height, QImage::Format_RGB888);
  for (int y = 0; y < height; ++y) {
    unsigned char* pixel = image.scanLine(y);
    const unsigned char green = Wave(y, 341);
    for (int x = 0; x < width; ++x, pixel += 3) {
      const bool grid = x % kGridStep == 0 || y % kGridStep == 0;
      pixel[0] = grid ? 0 : Wave(x, 293);
      pixel[1] = grid ? 0 : green;
      pixel[2] = grid ? 0 : Wave(x + 2 * y, 517);
    }
  }
  return image;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 7) {
    std::fputs("usage: cover_maker OUT.jpg CENTRE.png WIDTH HEIGHT FRAME_WIDTH FRAME_HEIGHT\n",
               stderr);
    return 2;
  }
  const int width = std::stoi(argv[3]);
  const int height = std::stoi(argv[4]);
  const int frameWidth = std::stoi(argv[5]);
  const int frameHeight = std::stoi(argv[6]);

  {
    QImageWriter writer(QString::fromLocal8Bit(argv[1]), "jpeg");
    writer.setQuality(kQuality);
    if (!writer.write(Pattern(width, height))) {
      std::fprintf(stderr, "cover_maker: %s\n", writer.errorString().toUtf8().constData());
      return 1;
    }
  }

  const QPoint origin((frameWidth - width) / 2, (frameHeight - height) / 2);
  const QRect shown =
      QRect(QPoint(), QSize(width, height)) & QRect(-origin, QSize(frameWidth, frameHeight));
  QImageReader reader(QString::fromLocal8Bit(argv[1]), "jpeg");
  reader.setClipRect(shown);
  const QImage centre = reader.read();
  if (centre.isNull() || !centre.save(QString::fromLocal8Bit(argv[2]), "png")) {
    std::fprintf(stderr, "cover_maker: cannot write the centre of %s\n", argv[1]);
    return 1;
  }
  return 0;
}
