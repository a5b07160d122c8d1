// Opening files, programs and links on a Linux desktop, in place of the Windows shell.
#pragma once

#include "platform.h"

namespace posix {

// Opens the request's file with the desktop's default handler (xdg-open), with the request's
// directory as working directory. False when it could not be started.
bool ShellExecute(const platform::ShellRequest& request);

}  // namespace posix
