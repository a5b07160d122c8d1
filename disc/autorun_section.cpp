#include "disc/autorun_section.h"

#include <optional>

#include "launcher/ini_file.h"

namespace disc {

namespace {

// The file's UTF-16 byte order, behind its byte-order mark; nothing for an 8-bit file.
std::optional<IniEncoding::Kind> Utf16Order(std::string_view bytes) {
  const IniEncoding::Kind kind = IniEncodingOf(bytes).kind;
  if (kind == IniEncoding::Kind::Utf16Le || kind == IniEncoding::Kind::Utf16Be) return kind;
  return std::nullopt;
}

// The file's characters as code units, whatever their width: enough to see its line ends.
std::u16string Units(std::string_view bytes) {
  std::u16string units;
  if (const std::optional<IniEncoding::Kind> order = Utf16Order(bytes)) {
    const int low = *order == IniEncoding::Kind::Utf16Le ? 0 : 1;
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
      units += static_cast<char16_t>(static_cast<unsigned char>(bytes[i + low]) |
                                     static_cast<unsigned char>(bytes[i + 1 - low]) << 8);
    }
  } else {
    for (const char c : bytes) units += static_cast<char16_t>(static_cast<unsigned char>(c));
  }
  return units;
}

std::string LineEnd(std::u16string_view units) {
  const std::size_t end = units.find_first_of(u"\r\n");
  if (end == units.npos) return "\r\n";
  if (units[end] == u'\r' && end + 1 < units.size() && units[end + 1] == u'\n') return "\r\n";
  return std::string(1, static_cast<char>(units[end]));
}

void Append(std::string& bytes, std::string_view ascii) {
  const std::optional<IniEncoding::Kind> order = Utf16Order(bytes);
  for (const char c : ascii) {
    if (order == IniEncoding::Kind::Utf16Be) bytes += '\0';
    bytes += c;
    if (order == IniEncoding::Kind::Utf16Le) bytes += '\0';
  }
}

}  // namespace

bool StartsWindowsProgram(std::string_view open) {
  std::string_view program = open;
  if (program.starts_with('"')) {
    program = program.substr(1, program.find('"', 1) - 1);
  } else {
    program = program.substr(0, program.find_first_of(" \t"));
  }
  if (program.starts_with(".\\") || program.starts_with("./")) program.remove_prefix(2);
  return SameIniName(program, kWindowsProgram);
}

AutorunSection AddAutorunSection(std::string bytes) {
  const TIniFile file(bytes);
  for (const std::string& name : file.SectionNames()) {
    if (!SameIniName(name, kSection)) continue;
    std::string open = file.ReadString(kSection, kOpenKey, "");
    if (open.empty()) open = file.ReadString(kSection, kShellExecuteKey, "");
    return {StartsWindowsProgram(open) ? AutorunSection::State::Present
                                       : AutorunSection::State::OtherProgram,
            std::move(bytes), std::move(open)};
  }

  const std::u16string units = Units(bytes);
  const std::string end = LineEnd(units);
  if (!units.empty() && units.back() != u'\n' && units.back() != u'\r') Append(bytes, end);
  std::string section = '[' + std::string(kSection) + ']' + end;
  for (const std::string_view key : {kOpenKey, std::string_view("icon")}) {
    section.append(key).append("=").append(kWindowsProgram).append(end);
  }
  Append(bytes, section);
  return {AutorunSection::State::Added, std::move(bytes), {}};
}

}  // namespace disc
