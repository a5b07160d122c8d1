// The JPEG frame-header reader on any bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/byte_source.h"
#include "platform/jpeg_header.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  platform::MemorySource source(bytes);
  const auto frame = jpeg::FrameSize(source);
  if (!frame) return 0;
  // The reader stops at the frame header: what follows cannot change its answer.
  const std::string longer = std::string(bytes) + "\xFF\xD9 more";
  platform::MemorySource longerSource(longer);
  FuzzCheck(jpeg::FrameSize(longerSource) == frame, "bytes after the frame header are not read");
  return 0;
}
