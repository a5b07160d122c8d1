#include "qt_source_device.h"

#include <algorithm>

namespace qtbackend {

SourceDevice::SourceDevice(platform::ByteSource& source, qint64 size)
    : source_(source), size_(std::max<qint64>(size, 0)) {}

bool SourceDevice::open(OpenMode mode) {
  if (mode.testFlag(WriteOnly)) return false;
  // Unbuffered, so that pos() is where the next read starts; Qt's readers buffer for themselves.
  return QIODevice::open(mode | Unbuffered);
}

qint64 SourceDevice::readData(char* data, qint64 maxSize) {
  const qint64 count = std::min(maxSize, size_ - pos());
  if (count <= 0) return 0;
  const std::optional<std::size_t> read =
      source_.ReadAt(static_cast<std::uint64_t>(pos()), {data, static_cast<std::size_t>(count)});
  return read ? static_cast<qint64>(*read) : -1;
}

}  // namespace qtbackend
