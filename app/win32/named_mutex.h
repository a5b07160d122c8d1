// A named mutex of the kernel, shared by every process of this session that opens the same name.
#pragma once

#include "platform/platform.h"

namespace win32 {

// Created when the name was new, AlreadyExists when this or another process holds it already
// (a handle to the same mutex then), Failed when there is none. Closing the last handle, when the
// handles are destroyed, removes it.
platform::MutexResult CreateNamedMutex(const platform::Text& name);

}  // namespace win32
