// The [AutoRun] section Windows needs on a disc, added to the author's Autorun.inf.
#pragma once

#include <string>
#include <string_view>

namespace disc {

// The Windows launcher at the disc root, which AutoRun starts and whose icon it shows.
inline constexpr std::string_view kWindowsProgram = "Autorun.exe";

struct AutorunSection {
  enum class State {
    Added,         // the file had no [AutoRun] section; `text` ends with one
    Present,       // it has one starting kWindowsProgram
    OtherProgram,  // it has one whose open= names another program, or none
  };
  State state;
  std::string text;  // the file's bytes, with the section appended when Added
  std::string open;  // the section's open= as the launcher reads it (Windows-1254); empty if none
};

// Finds [AutoRun] in any letter case by the launcher's own reading of the file; when there is
// none, appends one naming kWindowsProgram in the file's own encoding (8-bit or UTF-8, UTF-16 LE
// behind its byte-order mark) and line ends (those of its first line; CRLF when it has none),
// after a line end of its own when the last line lacks one. No other byte changes.
AutorunSection AddAutorunSection(std::string bytes);

}  // namespace disc
