#pragma once

#include <string>

namespace win32 {

// Full path of the running program file, Windows-1254.
std::string ProgramPath();

}  // namespace win32
