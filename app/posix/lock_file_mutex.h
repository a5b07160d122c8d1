// A named mutex for this user: a lock file held with an advisory lock, so an instance that
// crashed or was killed never blocks the next start.
#pragma once

#include <optional>
#include <string>

#include "platform/platform.h"

namespace posix {

// The lock file of that name in this user's private folder; Failed when there is none.
platform::MutexResult CreateLockFileMutex(const platform::Text& name);

// The lock file of that name in the given folder, which must be private to this user.
platform::MutexResult CreateLockFileMutex(const std::string& folder, const platform::Text& name);

// This user's private folder (mode 0700, ours), made when missing: "disc-launcher" in
// $XDG_RUNTIME_DIR when that is usable, else "disc-launcher-<uid>" in $TMPDIR or /tmp. Nothing
// when neither can be had safely.
std::optional<std::string> PrivateFolder();

// The name as one safe file-name component: ASCII letters and digits kept, every other byte as
// "_XX" (hex); long names are shortened with a hash of the whole name.
std::string SafeFileName(const platform::Text& name);

}  // namespace posix
