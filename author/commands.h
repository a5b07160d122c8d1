// The tool's sub-commands. Each takes its own arguments (the disc folder last, the current
// directory when left out), writes its report to `out` and its complaints to `err`, both UTF-8,
// and returns the exit status.
#pragma once

#include <ostream>
#include <span>
#include <string>
#include <string_view>

namespace author {

class CaptionMeasure;

// Exit statuses.
inline constexpr int kClean = 0;
inline constexpr int kFound = 1;      // check found an error
inline constexpr int kCannotRun = 2;  // bad arguments, a folder that cannot be read, ...

using Arguments = std::span<const std::string>;

// The first line of the tool's usage, which check repeats after a bad argument.
inline constexpr std::string_view kCheckUsage =
    "usage: disc-author check [--werror] [--json] [FOLDER]\n";

// Captions are measured against their boxes only with a measure.
int RunCheck(Arguments args, std::ostream& out, std::ostream& err,
             CaptionMeasure* captions = nullptr);
int RunDryRun(Arguments args, std::ostream& out, std::ostream& err);
// Status 0 when the disc is made, kFound when check found an error and nothing is made, else
// kCannotRun; the arguments are UTF-8.
int RunMakeDisc(Arguments args, std::ostream& out, std::ostream& err,
                CaptionMeasure* captions = nullptr);
// Where a backend draws it (Qt on Linux, Win32 on Windows); the arguments are UTF-8.
int RunPreview(Arguments args, std::ostream& out, std::ostream& err);

}  // namespace author
