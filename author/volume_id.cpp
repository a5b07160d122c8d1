#include "author/volume_id.h"

#include <algorithm>

namespace author {

namespace {

constexpr std::size_t kMaxLength = 32;

// The A-Z or 0-9 letter a Windows-1254 character is written with, or 0.
char PlainLetter(unsigned char c) {
  if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return static_cast<char>(c);
  if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
  // 0xC0 to 0xFF, capitals and small letters alike (0xD7 and 0xF7 are signs, 0xDF is ss).
  static constexpr char kHigh[] =
      "AAAAAAACEEEEIIIIGNOOOOO\0OUUUUISSAAAAAAACEEEEIIIIGNOOOOO\0OUUUUISY";
  if (c >= 0xC0) return kHigh[c - 0xC0];
  switch (c) {
    case 0x8A:
    case 0x9A:
      return 'S';  // Š š
    case 0x8C:
    case 0x9C:
      return 'O';  // Œ œ
    case 0x9F:
      return 'Y';  // Ÿ
    default:
      return 0;
  }
}

}  // namespace

std::string VolumeId(std::string_view title) {
  std::string id;
  bool gap = false;
  for (const char c : title) {
    const char letter = PlainLetter(static_cast<unsigned char>(c));
    if (letter == 0) {
      gap = !id.empty();
      continue;
    }
    if (gap) id += '_';
    gap = false;
    id += letter;
    // ß stands for two letters.
    if (static_cast<unsigned char>(c) == 0xDF) id += 'S';
    if (id.size() >= kMaxLength) break;
  }
  id.resize(std::min(id.size(), kMaxLength));
  while (!id.empty() && id.back() == '_') id.pop_back();
  return id.empty() ? std::string(kFallbackVolumeId) : id;
}

}  // namespace author
