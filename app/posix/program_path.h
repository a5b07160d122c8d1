#pragma once

#include <string>

namespace posix {

// Full path of the running program file, Windows-1254.
std::string ProgramPath();

}  // namespace posix
