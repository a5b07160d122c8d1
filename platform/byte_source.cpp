#include "platform/byte_source.h"

#include <algorithm>
#include <new>
#include <stdexcept>

namespace platform {

std::optional<std::size_t> MemorySource::ReadAt(std::uint64_t offset, std::span<char> out) {
  if (offset >= data_.size()) return 0;
  const std::size_t count = std::min(out.size(), data_.size() - static_cast<std::size_t>(offset));
  std::copy_n(data_.data() + offset, count, out.data());
  return count;
}

namespace {

std::optional<std::string> Buffer(std::uint64_t size) {
  if (size > std::string().max_size()) return std::nullopt;
  try {
    return std::string(static_cast<std::size_t>(size), '\0');
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> ReadAll(ByteSource& source, std::uint64_t size) {
  std::optional<std::string> contents = Buffer(size);
  if (!contents) return std::nullopt;
  for (std::size_t filled = 0;;) {
    if (filled == contents->size()) {
      // Filled as sized: done unless the source grew meanwhile, which one more byte shows.
      char next;
      const std::optional<std::size_t> count = source.ReadAt(filled, {&next, 1});
      if (!count) return std::nullopt;
      if (*count == 0) return contents;
      // At least half as much again as read so far, so that a source that keeps growing is still
      // read in linear time.
      std::optional<std::string> grown = Buffer(filled + filled / 2 + 4096);
      if (!grown) return std::nullopt;
      std::copy_n(contents->data(), filled, grown->data());
      (*grown)[filled++] = next;
      contents.swap(grown);
      continue;
    }
    const std::optional<std::size_t> count =
        source.ReadAt(filled, std::span(*contents).subspan(filled));
    if (!count) return std::nullopt;
    filled += *count;
    if (filled < contents->size()) {
      contents->resize(filled);  // shrunk meanwhile: never reallocates
      return contents;
    }
  }
}

}  // namespace platform
