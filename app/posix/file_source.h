// The bytes of a regular file, read where they are needed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/posix/unique_fd.h"
#include "platform/byte_source.h"

namespace posix {

class FileSource : public platform::ByteSource {
 public:
  // The regular file at a file system path (UTF-8); nothing for a missing or unreadable file and
  // for any other kind of entry. Never blocks: a FIFO or device is neither waited on nor read.
  static std::optional<FileSource> Open(const std::string& path);
  // The same for a Windows-1254 path from the disc, found as ResolvePath finds it.
  static std::optional<FileSource> OpenOnDisc(const std::string& discPath);

  std::optional<std::size_t> ReadAt(std::uint64_t offset, std::span<char> out) override;

  // The file system path it was opened from.
  const std::string& Path() const { return path_; }
  // The size when opened.
  std::uint64_t Size() const { return size_; }

 private:
  FileSource(UniqueFd fd, std::string path, std::uint64_t size)
      : fd_(std::move(fd)), path_(std::move(path)), size_(size) {}

  UniqueFd fd_;
  std::string path_;
  std::uint64_t size_;
};

}  // namespace posix
