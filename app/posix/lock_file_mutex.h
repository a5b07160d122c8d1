// A named mutex for this user: a lock file held with an advisory lock, so an instance that
// crashed or was killed never blocks the next start.
#pragma once

#include "platform.h"

namespace posix {

platform::MutexResult CreateLockFileMutex(const platform::Text& name);

}  // namespace posix
