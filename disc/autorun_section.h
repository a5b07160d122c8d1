// The [AutoRun] section Windows needs on a disc, added to the author's Autorun.inf.
#pragma once

#include <string>
#include <string_view>

namespace disc {

// The Windows launcher at the disc root, which AutoRun starts and whose icon it shows.
inline constexpr std::string_view kWindowsProgram = "Autorun.exe";

// The [AutoRun] key Windows starts the disc's program from: "open", else "shellexecute".
inline constexpr std::string_view kSection = "AutoRun";
inline constexpr std::string_view kOpenKey = "open";
inline constexpr std::string_view kShellExecuteKey = "shellexecute";

// Whether an open= value as the reader gives it (matching quotes already dropped) starts
// kWindowsProgram: the program is the value's first word, or its first quoted part, without a
// leading ".\" or "./"; its letter case does not count.
bool StartsWindowsProgram(std::string_view open);

struct AutorunSection {
  enum class State {
    Added,         // the file had no [AutoRun] section; `text` ends with one
    Present,       // it has one whose open= (else shellexecute=) starts kWindowsProgram
    OtherProgram,  // it has one whose open= starts another program, or none
  };
  State state;
  std::string text;  // the file's bytes, with the section appended when Added
  std::string open;  // that open= (else shellexecute=) as the launcher reads it (Windows-1254)
};

// Finds [AutoRun] in any letter case by the launcher's own reading of the file; when there is
// none, appends one naming kWindowsProgram in the file's own encoding (8-bit or UTF-8, UTF-16 LE
// or BE behind its byte-order mark) and line ends (those of its first line; CRLF when it has none),
// after a line end of its own when the last line lacks one. No other byte changes.
AutorunSection AddAutorunSection(std::string bytes);

}  // namespace disc
