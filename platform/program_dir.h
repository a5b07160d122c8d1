#pragma once

#include "platform/platform.h"

namespace platform {

// The running program's directory with its trailing separator.
Text ProgramDir(const System& system);

}  // namespace platform
