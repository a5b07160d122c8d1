#include "autorun_section.h"

#include "ini_file.h"

namespace disc {

namespace {

constexpr std::string_view kSection = "AutoRun";

bool IsUtf16Le(std::string_view bytes) { return bytes.starts_with("\xFF\xFE"); }

// The file's characters as code units, whatever their width: enough to see its line ends.
std::u16string Units(std::string_view bytes) {
  std::u16string units;
  if (IsUtf16Le(bytes)) {
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
      units += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                     static_cast<unsigned char>(bytes[i + 1]) << 8);
    }
  } else {
    for (const char c : bytes) units += static_cast<char16_t>(static_cast<unsigned char>(c));
  }
  return units;
}

std::u16string LineEnd(std::u16string_view units) {
  const std::size_t end = units.find_first_of(u"\r\n");
  if (end == units.npos) return u"\r\n";
  if (units[end] == u'\r' && end + 1 < units.size() && units[end + 1] == u'\n') return u"\r\n";
  return std::u16string(1, units[end]);
}

void Append(std::string& bytes, std::u16string_view ascii) {
  const bool wide = IsUtf16Le(bytes);
  for (const char16_t c : ascii) {
    bytes += static_cast<char>(c);
    if (wide) bytes += '\0';
  }
}

}  // namespace

AutorunSection AddAutorunSection(std::string bytes) {
  const TIniFile file(bytes);
  for (const std::string& name : file.SectionNames()) {
    if (!SameIniName(name, kSection)) continue;
    std::string open = file.ReadString(kSection, "open", "");
    const bool ours = SameIniName(open, kWindowsProgram);
    return {ours ? AutorunSection::State::Present : AutorunSection::State::OtherProgram,
            std::move(bytes), std::move(open)};
  }

  const std::u16string units = Units(bytes);
  const std::u16string end = LineEnd(units);
  if (!units.empty() && units.back() != u'\n' && units.back() != u'\r') Append(bytes, end);
  std::u16string section = u"[AutoRun]" + end;
  for (const std::u16string_view key : {u"open=", u"icon="}) {
    section += key;
    for (const char c : kWindowsProgram) section += static_cast<char16_t>(c);
    section += end;
  }
  Append(bytes, section);
  return {AutorunSection::State::Added, std::move(bytes), {}};
}

}  // namespace disc
