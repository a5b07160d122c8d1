#include "ini_file.h"

#include <algorithm>
#include <limits>

#include "cp1254.h"

namespace {

// GetPrivateProfileString fills a 2,048-byte buffer, its last byte the terminating NUL.
constexpr std::size_t kBufferSize = 2048;

// The profile API's blanks; CR and LF never reach here, they end lines.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\x1A'; }

std::string_view TrimLeft(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  return s;
}

std::string_view TrimRight(std::string_view s) {
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

std::string_view Trim(std::string_view s) { return TrimLeft(TrimRight(s)); }

// The API keeps names and values as C strings: whatever follows a NUL is lost.
std::string_view UpToNul(std::string_view s) { return s.substr(0, s.find('\0')); }

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 0x20) : c; }

// Names compare with ASCII letter case only, as the profile API does: "\xDD" (İ) matches neither
// "i" nor "\xFD" (ı).
bool SameName(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

std::string DecodeContents(const std::string& bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) return cp1254::FromUtf8(std::string_view(bytes).substr(3));
  if (bytes.starts_with("\xFF\xFE")) {
    std::u16string units((bytes.size() - 2) / 2, u'\0');  // an odd last byte is dropped
    for (std::size_t i = 0; i < units.size(); ++i) {
      units[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 + 2 * i]) |
                                       static_cast<unsigned char>(bytes[3 + 2 * i]) << 8);
    }
    return cp1254::FromUtf16(units);
  }
  return bytes;
}

// The copy into the caller's buffer: matching quotes around the text are dropped and the result
// is cut to the buffer. The closing quote is removed by dropping the last character copied
// whenever the text after the opening quote fits the whole buffer, so a 2,048-character
// remainder loses its last character instead of the quote that the cut already took.
std::string CopyOut(std::string_view text) {
  if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') &&
      text.back() == text.front()) {
    text.remove_prefix(1);
    std::string out(text.substr(0, kBufferSize - 1));
    if (text.size() <= kBufferSize) out.pop_back();
    return out;
  }
  return std::string(text.substr(0, kBufferSize - 1));
}

}  // namespace

TIniFile::TIniFile(const std::optional<std::string>& contents) {
  sections_.emplace_back();
  if (!contents) return;
  const std::string text = DecodeContents(*contents);
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t end = std::min(text.find_first_of("\r\n", pos), text.size());
    const std::string_view line = Trim(std::string_view(text).substr(pos, end - pos));
    pos = end + 1;
    if (line.empty()) continue;
    if (const std::size_t close = line.rfind(']'); line.front() == '[' && close != line.npos) {
      sections_.push_back({std::string(UpToNul(Trim(line.substr(1, close - 1)))), {}});
    } else if (const std::size_t equals = line.find('='); equals != line.npos) {
      sections_.back().keys.push_back({std::string(UpToNul(TrimRight(line.substr(0, equals)))),
                                       std::string(UpToNul(TrimLeft(line.substr(equals + 1))))});
    } else {
      sections_.back().keys.push_back({std::string(UpToNul(line)), std::nullopt});
    }
  }
}

const std::string* TIniFile::Find(std::string_view section, std::string_view key) const {
  section = Trim(UpToNul(section));
  key = Trim(UpToNul(key));
  for (const Section& s : sections_) {
    if (!SameName(s.name, section)) continue;
    // Only the first section of a name is searched; a repeated one is never read.
    for (const Key& k : s.keys) {
      if (SameName(k.name, key)) return k.value ? &*k.value : nullptr;
    }
    return nullptr;
  }
  return nullptr;
}

std::string TIniFile::ReadString(std::string_view section, std::string_view key,
                                 std::string_view defaultValue) const {
  if (const std::string* value = Find(section, key)) return CopyOut(*value);
  defaultValue = UpToNul(defaultValue);
  // Trailing blanks of the default are dropped, but never its first character.
  while (defaultValue.size() > 1 && defaultValue.back() == ' ') defaultValue.remove_suffix(1);
  return CopyOut(defaultValue);
}

std::int32_t TIniFile::ReadInteger(std::string_view section, std::string_view key,
                                   std::int32_t defaultValue) const {
  std::string text = ReadString(section, key, "");
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    text.replace(0, 2, "$");
  }
  return StrToIntDef(text, defaultValue);
}

bool TIniFile::ReadBool(std::string_view section, std::string_view key, bool defaultValue) const {
  return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

std::int32_t StrToIntDef(std::string_view text, std::int32_t defaultValue) {
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  std::uint32_t magnitude = 0;
  if (text.starts_with("0x") || text.starts_with("0X")) {
    text.remove_prefix(2);
  } else if (text.starts_with("$") || text.starts_with("x") || text.starts_with("X")) {
    text.remove_prefix(1);
  } else {
    constexpr std::uint32_t kMax = std::numeric_limits<std::int32_t>::max();
    const std::uint32_t limit = negative ? kMax + 1 : kMax;
    if (text.empty()) return defaultValue;
    for (char c : text) {
      if (c < '0' || c > '9') return defaultValue;
      const std::uint32_t digit = c - '0';
      if (magnitude > (limit - digit) / 10) return defaultValue;
      magnitude = magnitude * 10 + digit;
    }
    return static_cast<std::int32_t>(negative ? 0u - magnitude : magnitude);
  }
  // Hexadecimal: the eight digits' bits taken as a two's-complement number.
  if (text.empty() || text.size() > 8) return defaultValue;
  for (char c : text) {
    std::uint32_t digit;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    } else if (c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else {
      return defaultValue;
    }
    magnitude = magnitude << 4 | digit;
  }
  return static_cast<std::int32_t>(negative ? 0u - magnitude : magnitude);
}
