// Test data as bytes: whole files, and a source whose reads fail part way.
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/byte_source.h"

namespace testsupport {

// The whole file; empty when it cannot be read.
inline std::string FileBytes(const char* path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Reads fail, or throw, from a given offset on.
class FailingSource : public platform::ByteSource {
 public:
  FailingSource(std::string_view data, std::uint64_t failFrom, bool throws = false)
      : data_(data), failFrom_(failFrom), throws_(throws) {}
  std::optional<std::size_t> ReadAt(std::uint64_t offset, std::span<char> out) override {
    if (offset + out.size() <= failFrom_) return data_.ReadAt(offset, out);
    if (throws_) throw std::runtime_error("read failed");
    return std::nullopt;
  }

 private:
  platform::MemorySource data_;
  std::uint64_t failFrom_;
  bool throws_;
};

}  // namespace testsupport
