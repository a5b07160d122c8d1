#include "platform/instance_name_hash.h"

#include <cstdint>

namespace platform {

Text InstanceNameHash(const Text& name) {
  std::uint64_t hash = 0xCBF29CE484222325u;
  for (const char c : name) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001B3u;
  }
  Text digits(16, '0');
  for (std::size_t i = digits.size(); i-- > 0; hash >>= 4)
    digits[i] = "0123456789ABCDEF"[hash & 0xF];
  return digits;
}

}  // namespace platform
