// Reading Autorun.inf with the rules of the Windows profile API.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TIniFile {
 public:
  // contents: the file's bytes; nothing (an unreadable file) reads as an empty file.
  explicit TIniFile(const std::optional<std::string>& contents);

  std::string ReadString(std::string_view section, std::string_view key,
                         std::string_view defaultValue) const;
  std::int32_t ReadInteger(std::string_view section, std::string_view key,
                           std::int32_t defaultValue) const;
  bool ReadBool(std::string_view section, std::string_view key, bool defaultValue) const;

 private:
  struct Key {
    std::string name;
    std::optional<std::string> value;  // nothing for a line without '='
  };
  struct Section {
    std::string name;
    std::vector<Key> keys;
  };

  // The value of the first key of that name in the first section of that name; nullptr when
  // there is none or its line has no '='.
  const std::string* Find(std::string_view section, std::string_view key) const;

  std::vector<Section> sections_;  // the first holds the lines before any section header
};

// Decimal with optional sign, or '$'/'x'/'X'/'0x'/'0X' hexadecimal of up to eight digits taken
// as 32-bit two's complement; anything else gives defaultValue.
std::int32_t StrToIntDef(std::string_view text, std::int32_t defaultValue);
