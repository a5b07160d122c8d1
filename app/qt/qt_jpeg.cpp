#include "qt_jpeg.h"

#include <QImageReader>
#include <cstdlib>
#include <optional>
#include <string>

#include "file_source.h"
#include "qt_source_device.h"

namespace qtbackend {

QImage DecodeJpegPart(QIODevice& device, const QRect& part) {
  if (part.isEmpty()) return {};  // an empty clip would ask for the whole picture
  QImageReader reader(&device, "jpeg");
  reader.setAutoDetectImageFormat(false);
  reader.setAutoTransform(false);
  // Qt's JPEG reader decodes row by row down to the part's last row and keeps only the part, so
  // its allocation limit applies to the part, not to the whole picture.
  reader.setClipRect(part);
  // Three bytes a pixel: pictures are opaque, and a fourth would only take memory.
  return reader.read().convertToFormat(QImage::Format_RGB888);
}

JpegDecoderLimit::JpegDecoderLimit() {
  const qint64 megabytes = QImageReader::allocationLimit();
  if (megabytes <= 0) return;
  // In thousands of bytes.
  const std::string limit = std::to_string(2 * megabytes * 1024 * 1024 / 1000);
  ::setenv("JPEGMEM", limit.c_str(), 0);
}

QImage DecodeJpegFilePart(const std::string& path, const QRect& part) {
  std::optional<posix::FileSource> file = posix::FileSource::Open(path);
  if (!file) return {};
  SourceDevice device(*file, static_cast<qint64>(file->Size()));
  if (!device.open(QIODevice::ReadOnly)) return {};
  return DecodeJpegPart(device, part);
}

}  // namespace qtbackend
