// Shell requests: files, programs and links opened with the shell's default verb.
#pragma once

#include <windows.h>

#include "platform/platform.h"

namespace win32 {

// Opens the request's file with the request's parameters, working directory and show mode,
// owned by `owner`. The Windows Media Player at its fixed path is missing from current Windows:
// when that file does not exist, a request for it opens its movie (by full path, from the
// request's directory) with the movie's associated program instead. False when the shell
// reports that nothing could be started.
bool OpenWithShell(HWND owner, const platform::ShellRequest& request);

}  // namespace win32
