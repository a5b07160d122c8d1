// check's report: findings in the order an editor walks them, as compilers print them or as
// JSON lines, and the exit status they give.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "author/findings.h"

namespace author {

// Autorun.inf first, by line (the whole file's first), then the other files by name; findings of
// one place keep the order they were made in.
void SortFindings(Findings& findings);

// "FILE:LINE: SEVERITY: MESSAGE", or "FILE: SEVERITY: MESSAGE" for a whole file.
void PrintText(const Findings& findings, std::ostream& out);
// {"file":...,"line":...,"severity":...,"message":...}, one object a line.
void PrintJson(const Findings& findings, std::ostream& out);

// A JSON string (RFC 8259) with its quotes; bytes that are not UTF-8 become U+FFFD.
std::string JsonString(std::string_view text);

// kFound when an error was found, or a warning with werror; else kClean.
int StatusOf(const Findings& findings, bool werror);

}  // namespace author
