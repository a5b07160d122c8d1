// Opening files, programs and links on a Linux desktop, in place of the Windows shell.
#pragma once

#include <optional>

#include "platform/desktop_start.h"
#include "platform/platform.h"

namespace posix {

// What OpenWithDesktop runs for the request, files found as on the disc (file_lookup.h) from the
// current directory; nothing when it would start nothing before looking for xdg-open.
std::optional<platform::DesktopStart> DesktopStartOf(const platform::ShellRequest& request);

// Opens the request's file with the desktop's default handler (xdg-open), with the request's
// directory as working directory. The Windows Media Player is not there: a request for it opens
// its movie with the default handler instead. Files are found as on the disc (file_lookup.h) and
// handed over by absolute path; links go unchanged. The show mode is left to the desktop.
// False when nothing could be started: no xdg-open, no such directory or movie, or xdg-open
// failing at once (no handler). Returns after about a second at the latest.
bool OpenWithDesktop(const platform::ShellRequest& request);

}  // namespace posix
