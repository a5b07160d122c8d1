// Reading Autorun.inf with the rules of the Windows profile API.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hash_slots.h"

// Reading costs time and memory in proportion to the file and to the names asked for: the file's
// own buffer is reused for decoding and for the parsed lines, and each lookup is a hash-table
// probe. A const object indexes a section's keys on its first lookup, so it is not for concurrent
// use.
class TIniFile {
 public:
  // contents: the file's bytes; nothing (an unreadable file) reads as an empty file.
  explicit TIniFile(std::optional<std::string> contents);

  std::string ReadString(std::string_view section, std::string_view key,
                         std::string_view defaultValue) const;
  std::int32_t ReadInteger(std::string_view section, std::string_view key,
                           std::int32_t defaultValue) const;
  bool ReadBool(std::string_view section, std::string_view key, bool defaultValue) const;
  // The names of the file's sections, each once, in file order.
  std::vector<std::string> SectionNames() const;

 private:
  // The keys of one section, by name.
  struct KeyIndex {
    std::size_t start;  // the section's first record
    HashSlots records;  // where each distinct key's first record starts
  };

  // The value of the first key of that name in the first section of that name; nothing when
  // there is none or its line has no '='.
  std::optional<std::string_view> Find(std::string_view section, std::string_view key) const;
  const HashSlots& KeysOf(std::size_t start, std::uint64_t sectionHash) const;

  // One record per line that counts, in file order, names and values trimmed and cut at a NUL: a
  // header "\rname\n", a key "name\n" (no '=') or "name\0value\n"; the last record may lack its
  // '\n'. The lines before any header form the section with the empty name; a repeated section's
  // lines are left out, and so is the middle of a value too long to matter (see kKeptValue).
  std::string text_;
  HashSlots sections_;  // the header of each distinct section name
  mutable std::vector<KeyIndex> keyIndexes_;
  mutable HashSlots indexed_;  // by section-name hash: the entry of keyIndexes_
};

// Decimal with optional sign, or '$'/'x'/'X'/'0x'/'0X' hexadecimal of up to eight digits taken
// as 32-bit two's complement; anything else gives defaultValue.
std::int32_t StrToIntDef(std::string_view text, std::int32_t defaultValue);
