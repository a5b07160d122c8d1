// A byte source as a read-only, random-access Qt device, so that Qt's readers take their bytes
// from it.
#pragma once

#include <QIODevice>

#include "byte_source.h"

namespace qtbackend {

class SourceDevice : public QIODevice {
 public:
  // The source must outlive the device; size is where its data ends.
  SourceDevice(platform::ByteSource& source, qint64 size);

  bool open(OpenMode mode) override;
  bool isSequential() const override { return false; }
  qint64 size() const override { return size_; }

 protected:
  qint64 readData(char* data, qint64 maxSize) override;
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  platform::ByteSource& source_;
  qint64 size_;
};

}  // namespace qtbackend
