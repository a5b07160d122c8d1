// The bytes of a regular file, read where they are needed.
#pragma once

#include <cstdint>
#include <optional>

#include "app/win32/unique_handle.h"
#include "platform/byte_source.h"
#include "platform/platform.h"

namespace win32 {

class FileSource : public platform::ByteSource {
 public:
  // The regular file at a Windows-1254 path; nothing for a missing or unreadable file and for any
  // other kind of entry (a directory, a device, a pipe).
  static std::optional<FileSource> Open(const platform::Text& path);

  std::optional<std::size_t> ReadAt(std::uint64_t offset, std::span<char> out) override;

  // The size when opened.
  std::uint64_t Size() const { return size_; }

 private:
  FileSource(UniqueHandle file, std::uint64_t size) : file_(std::move(file)), size_(size) {}

  UniqueHandle file_;
  std::uint64_t size_;
};

}  // namespace win32
