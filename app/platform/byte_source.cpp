#include "byte_source.h"

#include <algorithm>

namespace platform {

std::optional<std::size_t> MemorySource::ReadAt(std::uint64_t offset, std::span<char> out) {
  if (offset >= data_.size()) return 0;
  const std::size_t count = std::min(out.size(), data_.size() - static_cast<std::size_t>(offset));
  std::copy_n(data_.data() + offset, count, out.data());
  return count;
}

}  // namespace platform
