// Whether a file name leads Windows to its network redirector. Files the disc names are only
// opened over the network after a click: on Windows the mere test for such a file connects to
// the host and may offer it the viewer's credentials.
#pragma once

#include "platform/platform.h"

namespace platform {

// True for a UNC name (two separators first: "\\host\share", "//host", "\/host") and for a
// device name that reaches the network ("\\?\UNC\host", "\\.\UNC\host", "\??\UNC\host", and
// through "Global" or "GLOBALROOT" to the UNC link, the Mup or the SMB redirector). Either slash
// counts as a separator. A drive letter counts as local: the name does not show a mapped drive.
bool NamesNetworkLocation(const Text& path);

}  // namespace platform
