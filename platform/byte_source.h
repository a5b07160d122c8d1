// Random-access reading of a file's bytes, so that a reader takes only the parts it needs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace platform {

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Reads up to out.size() bytes from offset; fewer only at the end of the data. Nothing on a
  // read error.
  virtual std::optional<std::size_t> ReadAt(std::uint64_t offset, std::span<char> out) = 0;
};

// Bytes already in memory.
class MemorySource : public ByteSource {
 public:
  explicit MemorySource(std::string_view data) : data_(data) {}
  std::optional<std::size_t> ReadAt(std::uint64_t offset, std::span<char> out) override;

 private:
  std::string_view data_;
};

// Every byte of the source, read into a buffer of `size` bytes (the size it is thought to have),
// grown only if the source turns out longer; nothing on a read error or when no buffer that large
// can be had, so a file too large to hold reads as an unreadable one.
std::optional<std::string> ReadAll(ByteSource& source, std::uint64_t size);

// A file read whole only when it holds at most a given number of bytes.
struct BoundedFile {
  std::optional<std::string> bytes;  // nothing when unreadable or too large
  bool tooLarge = false;             // more bytes than allowed
};

// ReadAll for a source of at most `maxBytes`: one whose `size` is larger is refused without a
// read, and one that turns out larger while it is read is given up at the first byte too many.
BoundedFile ReadAtMost(ByteSource& source, std::uint64_t size, std::uint64_t maxBytes);

}  // namespace platform
