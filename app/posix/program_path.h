#pragma once

#include <string>

namespace posix {

// Names the disc root for a launcher kept in a subfolder of the disc (the disc's autorun.sh sets
// it): the program then counts as standing at that root, beside the disc's Autorun.inf.
inline constexpr char kDiscRootVariable[] = "AUTORUN_DISC_ROOT";

// Full path of the running program file, Windows-1254; under kDiscRootVariable, the path of a
// program of the same name in that folder.
std::string ProgramPath();

}  // namespace posix
