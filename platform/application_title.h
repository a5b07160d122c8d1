#pragma once

#include "platform/platform.h"

namespace platform {

// The application's title before the program sets one: the program file's name without its
// directory, up to its first '.', every character after the first in lower case
// ("AUTORUN.EXE" gives "Autorun").
Text DefaultTitle(const Text& programFileName);

}  // namespace platform
