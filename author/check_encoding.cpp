#include <algorithm>
#include <cstdio>

#include "author/check_text.h"
#include "platform/cp1254.h"

namespace author {

namespace {

// A malformed sequence, which the reader turns into '?' as it does a character it cannot show.
constexpr char32_t kMalformed = 0xFFFFFFFF;
// Characters named in one finding.
constexpr std::size_t kNamedCharacters = 5;

// Non-ASCII bytes that are all valid UTF-8.
bool LooksLikeUtf8(std::string_view text) {
  bool beyondAscii = false;
  for (std::size_t at = 0; at < text.size();) {
    const std::optional<char32_t> character = cp1254::NextUtf8(text, at);
    if (!character) return false;
    beyondAscii |= *character >= 0x80;
  }
  return beyondAscii;
}

// Calls onCharacter(char32_t) for each character of a UTF-8 or UTF-16 text.
template <class OnCharacter>
void ForEachCharacter(std::string_view text, IniEncoding::Kind kind, OnCharacter&& onCharacter) {
  if (kind == IniEncoding::Kind::Utf8) {
    for (std::size_t at = 0; at < text.size();)
      onCharacter(cp1254::NextUtf8(text, at).value_or(kMalformed));
    return;
  }
  const auto next = kind == IniEncoding::Kind::Utf16Be ? cp1254::NextUtf16Be : cp1254::NextUtf16Le;
  for (std::size_t unit = 0; unit < text.size() / 2;) {
    onCharacter(next(text, unit).value_or(kMalformed));
  }
}

std::string CharacterName(char32_t character) {
  if (character == kMalformed) return "bytes that are not UTF-8";
  std::string name = "\"";
  cp1254::AppendUtf8(name, character);
  char code[16];
  std::snprintf(code, sizeof code, "\" (U+%04X)", static_cast<unsigned>(character));
  return name + code;
}

// What a line holds, found by walking the file's lines in order along with the lines asked for.
class LineWalk {
 public:
  explicit LineWalk(const ConfigLines& lines) : sections_(lines.Sections()) {}

  // "[Section] Key" and the value the viewer gets, or the section's own name; lines asked for
  // must come in increasing order.
  std::pair<std::string, std::string_view> At(int line) {
    for (; section_ < sections_.size(); ++section_, key_ = -1) {
      const ConfigSection& section = sections_[section_];
      if (key_ < 0) {
        if (section.line == line)
          return {"section \"[" + Shown(section.name) + "]\"", section.name};
        if (section.line > line) break;
        key_ = 0;
      }
      for (; static_cast<std::size_t>(key_) < section.keys.size(); ++key_) {
        const ConfigKey& key = section.keys[key_];
        if (key.line == line) {
          return {KeyName(section.name, key.name), key.hasValue ? key.value : key.name};
        }
        if (key.line > line) return {"line " + std::to_string(line), {}};
      }
    }
    return {"line " + std::to_string(line), {}};
  }

 private:
  const std::vector<ConfigSection>& sections_;
  std::size_t section_ = 0;
  int key_ = -1;  // the header
};

// A text with a byte-order mark: characters the reader turns into '?'.
void CheckUnshownCharacters(TextCheck& check, std::string_view text, IniEncoding::Kind kind) {
  LineWalk walk(check.lines);
  int line = 1;
  bool afterCr = false;
  std::vector<char32_t> unshown;  // of this line, each once
  const auto endLine = [&] {
    if (!unshown.empty()) {
      check.findings.Add("characters Windows-1254 cannot show", std::string(defaults::kConfigFile),
                         line, Severity::Warning, [&] {
                           const auto [what, value] = walk.At(line);
                           const std::size_t named = std::min(unshown.size(), kNamedCharacters);
                           std::string names;
                           for (std::size_t i = 0; i < named; ++i) {
                             if (i > 0)
                               names += i + 1 == named && named == unshown.size() ? " and " : ", ";
                             names += CharacterName(unshown[i]);
                           }
                           if (named < unshown.size()) names += ", ...";
                           return what + " holds " + names +
                                  ", which Windows-1254 cannot show; the viewer " + "sees " +
                                  Quoted(value);
                         });
      unshown.clear();
    }
    ++line;
  };
  ForEachCharacter(text, kind, [&](char32_t character) {
    if (character == '\n' && afterCr) {
      afterCr = false;
      return;
    }
    afterCr = character == '\r';
    if (character == '\r' || character == '\n') return endLine();
    if (!cp1254::HasForm(character) && std::ranges::find(unshown, character) == unshown.end()) {
      unshown.push_back(character);
    }
  });
  if (!unshown.empty()) endLine();
}

// A text without a byte-order mark is Windows-1254 to the reader, even where it was saved as
// UTF-8.
void CheckUtf8WithoutMark(TextCheck& check) {
  for (const ConfigSection& section : check.lines.Sections()) {
    if (section.line > 0 && LooksLikeUtf8(section.name)) {
      check.findings.Add("lines of UTF-8 in a file without byte-order mark",
                         std::string(defaults::kConfigFile), section.line, Severity::Warning, [&] {
                           return "section \"[" + Shown(section.name) + "]\"" +
                                  " is UTF-8, but the file has no byte-order mark: the launcher " +
                                  "reads it as Windows-1254, as shown here; save the file as " +
                                  "Windows-1254, or as UTF-8 with a byte-order mark";
                         });
    }
    for (const ConfigKey& key : section.keys) {
      if (key.name.starts_with(';')) continue;
      const bool inValue = LooksLikeUtf8(key.value);
      if (!inValue && !LooksLikeUtf8(key.name)) continue;
      check.findings.Add(
          "lines of UTF-8 in a file without byte-order mark", std::string(defaults::kConfigFile),
          key.line, Severity::Warning, [&] {
            return KeyName(section.name, key.name) +
                   " is UTF-8, but the file has no byte-order mark: the launcher " +
                   "reads it as Windows-1254 and shows " + Quoted(inValue ? key.value : key.name) +
                   "; save the file as Windows-1254, or as UTF-8 with a " + "byte-order mark";
          });
    }
  }
}

}  // namespace

void CheckEncoding(TextCheck& check) {
  const std::string_view bytes = *check.run.configBytes;
  const IniEncoding encoding = IniEncodingOf(bytes);
  if (encoding.kind == IniEncoding::Kind::Cp1254) {
    CheckUtf8WithoutMark(check);
  } else {
    CheckUnshownCharacters(check, bytes.substr(encoding.markSize), encoding.kind);
  }
}

}  // namespace author
