// Random-access reading of a file's bytes, so that a reader takes only the parts it needs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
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

}  // namespace platform
