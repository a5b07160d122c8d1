#include "platform/byte_source.h"

#include <algorithm>
#include <limits>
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
  return ReadAtMost(source, size, std::numeric_limits<std::uint64_t>::max()).bytes;
}

BoundedFile ReadAtMost(ByteSource& source, std::uint64_t size, std::uint64_t maxBytes) {
  if (size > maxBytes) return {std::nullopt, true};
  std::optional<std::string> contents = Buffer(size);
  if (!contents) return {};
  for (std::size_t filled = 0;;) {
    if (filled == contents->size()) {
      // Filled as sized: done unless the source grew meanwhile, which one more byte shows.
      char next;
      const std::optional<std::size_t> count = source.ReadAt(filled, {&next, 1});
      if (!count) return {};
      if (*count == 0) return {std::move(contents), false};
      if (filled >= maxBytes) return {std::nullopt, true};
      // At least half as much again as read so far, so that a source that keeps growing is still
      // read in linear time.
      std::optional<std::string> grown =
          Buffer(std::min<std::uint64_t>(filled + filled / 2 + 4096, maxBytes));
      if (!grown) return {};
      std::copy_n(contents->data(), filled, grown->data());
      (*grown)[filled++] = next;
      contents.swap(grown);
      continue;
    }
    const std::optional<std::size_t> count =
        source.ReadAt(filled, std::span(*contents).subspan(filled));
    if (!count) return {};
    filled += *count;
    if (filled < contents->size()) {
      contents->resize(filled);  // shrunk meanwhile: never reallocates
      return {std::move(contents), false};
    }
  }
}

}  // namespace platform
