#include "author/config_lines.h"

namespace author {

std::string LowerName(std::string_view name) {
  std::string lower(name);
  for (char& c : lower) c = ini_detail::AsciiLower(c);
  return lower;
}

ConfigLines::ConfigLines(std::string_view text) {
  sections_.push_back({});
  keyIndex_.emplace_back();
  sectionIndex_.emplace("", 0);
  // Line numbers count CR LF, a lone CR and a lone LF as one line end each.
  int line = 1;
  std::size_t counted = 0;
  const auto lineAt = [&](std::size_t offset) {
    for (; counted < offset; ++counted) {
      const char c = text[counted];
      if (c == '\n' || (c == '\r' && (counted + 1 == text.size() || text[counted + 1] != '\n'))) {
        ++line;
      }
    }
    return line;
  };
  ScanIniLines(text, [&](const IniLine& entry) {
    const int at = lineAt(entry.offset);
    if (entry.kind == IniLine::Kind::Header) {
      const bool repeated = entry.name.empty() ||
                            !sectionIndex_.emplace(LowerName(entry.name), sections_.size()).second;
      sections_.push_back({std::string(entry.name), at, repeated, {}});
      keyIndex_.emplace_back();
      return;
    }
    ConfigSection& section = sections_.back();
    const bool shadowed =
        !keyIndex_.back().emplace(LowerName(entry.name), section.keys.size()).second;
    section.keys.push_back({std::string(entry.name), std::string(entry.value), at,
                            entry.kind == IniLine::Kind::Key, shadowed});
  });
}

const ConfigSection* ConfigLines::FindSection(std::string_view name) const {
  const auto found = sectionIndex_.find(LowerName(name));
  return found == sectionIndex_.end() ? nullptr : &sections_[found->second];
}

const ConfigKey* ConfigLines::FindKey(std::string_view section, std::string_view key) const {
  const ConfigKey* entry = FirstKey(section, key);
  return entry && entry->hasValue ? entry : nullptr;
}

const ConfigKey* ConfigLines::FirstKey(std::string_view section, std::string_view key) const {
  const auto found = sectionIndex_.find(LowerName(section));
  if (found == sectionIndex_.end()) return nullptr;
  const auto& keys = keyIndex_[found->second];
  const auto entry = keys.find(LowerName(key));
  return entry == keys.end() ? nullptr : &sections_[found->second].keys[entry->second];
}

int ConfigLines::LineOf(std::string_view section, std::string_view key) const {
  if (const ConfigKey* entry = FirstKey(section, key)) return entry->line;
  const ConfigSection* found = FindSection(section);
  return found ? found->line : 0;
}

}  // namespace author
