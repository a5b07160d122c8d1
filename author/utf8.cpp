/*
 * Converts between UTF-8 and code points, one character a call. The decoder takes the length from
 * the lead byte and checks each following byte before consuming it; the encoder picks the shortest
 * form for the value and does not check the value itself.
 */
#include "utf8.h"

namespace author {

std::optional<char32_t> NextUtf8(std::string_view text, std::size_t& pos) {
  // pos must be below text.size(). The lead is consumed even when it proves bad, so a caller's
  // loop moves on.
  const auto lead = static_cast<unsigned char>(text[pos++]);
  if (lead < 0x80) return lead;
  int length = 0;
  char32_t character = 0;
  // The second byte's range rules out overlong forms, surrogates and what lies beyond U+10FFFF.
  unsigned char low = 0x80, high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    character = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    character = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    character = lead & 0x07;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return std::nullopt;
  }
  for (int i = 1; i < length; ++i) {
    if (pos == text.size()) return std::nullopt;
    const auto next = static_cast<unsigned char>(text[pos]);
    // The byte that does not fit is not consumed: E2 41 fails with pos at the 41, which the next
    // call reads as A.
    if (next < low || next > high) return std::nullopt;
    // Only the second byte has a narrowed range.
    low = 0x80;
    high = 0xBF;
    // C3 BC: 3 from the lead, then 3 << 6 | 3C = FC, the letter ü.
    character = character << 6 | (next & 0x3F);
    ++pos;
  }
  return character;
}

void AppendUtf8(std::string& out, char32_t character) {
  if (character < 0x80) {
    out += static_cast<char>(character);
  } else if (character < 0x800) {
    out += static_cast<char>(0xC0 | character >> 6);
    out += static_cast<char>(0x80 | (character & 0x3F));
  } else if (character < 0x10000) {
    out += static_cast<char>(0xE0 | character >> 12);
    out += static_cast<char>(0x80 | (character >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (character & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | character >> 18);
    out += static_cast<char>(0x80 | (character >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (character >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (character & 0x3F));
  }
}

}  // namespace author
