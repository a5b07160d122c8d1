// A test picture whose colours differ from each pixel to its neighbours, so that a crop one pixel
// off shows.
#pragma once

#include <QImage>

namespace qtbackend::testing {

inline QImage VariedPicture(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width; ++x) row[x] = qRgb(x * 7, y * 5, (x / 64 + y / 64) * 9);
  }
  return image;
}

}  // namespace qtbackend::testing
