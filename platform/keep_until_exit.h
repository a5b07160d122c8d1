// Memory the process keeps on purpose until it ends.
#pragma once

namespace platform {

// Marks the heap object that `object` points into, and all it reaches, as kept until exit, so
// that a leak checker does not report it. Does nothing without one, or for a null pointer.
void KeepUntilExit(const void* object);

}  // namespace platform
