/*
 * Puts findings in order, writes them out as text or JSON lines, and reduces them to an exit
 * status. The functions share nothing but the list they are given, and only SortFindings changes
 * it, so it has to run before a printer whose output should be ordered.
 */
#include "author/check_output.h"

#include <algorithm>
#include <cstdio>

#include "author/commands.h"
#include "resources/defaults.h"
#include "platform/cp1254.h"

namespace author {

namespace {

std::string_view SeverityName(Severity severity) {
  switch (severity) {
    case Severity::Error:
      return "error";
    case Severity::Warning:
      return "warning";
    case Severity::Note:
      // Leaves the switch for the shared return below, so the function returns a name on every
      // path.
      break;
  }
  return "note";
}

}  // namespace

void SortFindings(Findings& findings) {
  // The sort has to be stable: the comparison ignores severity and message, so findings on one
  // line compare as equal.
  std::ranges::stable_sort(findings, [](const Finding& a, const Finding& b) {
    const bool aConfig = a.file == defaults::kConfigFile, bConfig = b.file == defaults::kConfigFile;
    if (aConfig != bConfig) return aConfig;
    if (a.file != b.file) return a.file < b.file;
    return a.line < b.line;
  });
}

void PrintText(const Findings& findings, std::ostream& out) {
  for (const Finding& finding : findings) {
    out << finding.file;
    if (finding.line > 0) out << ':' << finding.line;
    out << ": " << SeverityName(finding.severity) << ": " << finding.message << '\n';
  }
}

void PrintJson(const Findings& findings, std::ostream& out) {
  for (const Finding& finding : findings) {
    out << "{\"file\":" << JsonString(finding.file) << ",\"line\":" << finding.line
        << ",\"severity\":\"" << SeverityName(finding.severity)
        << "\",\"message\":" << JsonString(finding.message) << "}\n";
  }
}

std::string JsonString(std::string_view text) {
  std::string json = "\"";
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t start = at;
    // Moves at past the character it decodes, while start keeps the beginning. The loop relies on
    // at moving on for undecodable bytes too.
    const std::optional<char32_t> character = cp1254::NextUtf8(text, at);
    if (!character) {
      json += "\\ufffd";
      continue;
    }
    switch (*character) {
      case '"':
        json += "\\\"";
        break;
      case '\\':
        json += "\\\\";
        break;
      case '\n':
        json += "\\n";
        break;
      case '\r':
        json += "\\r";
        break;
      case '\t':
        json += "\\t";
        break;
      case '\b':
        json += "\\b";
        break;
      case '\f':
        json += "\\f";
        break;
      default:
        if (*character < 0x20) {
          char escape[8];
          std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(*character));
          json += escape;
        } else {
          // Copies the character's original bytes, so text beyond ASCII stays UTF-8 rather than
          // being escaped.
          json.append(text.substr(start, at - start));
        }
    }
  }
  return json + '"';
}

int StatusOf(const Findings& findings, bool werror) {
  const bool failed = std::ranges::any_of(findings, [werror](const Finding& finding) {
    return finding.severity == Severity::Error || (werror && finding.severity == Severity::Warning);
  });
  return failed ? kFound : kClean;
}

}  // namespace author
