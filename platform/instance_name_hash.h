// A short fixed-length stand-in for a name, where the name itself may be too long or may hold
// bytes the place does not allow.
#pragma once

#include "platform/platform.h"

namespace platform {

// FNV-1a (64 bits) of the name's bytes as 16 upper-case hex digits.
Text InstanceNameHash(const Text& name);

}  // namespace platform
