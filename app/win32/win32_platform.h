// The native Win32 backend: every platform service of the launcher on Windows.
#pragma once

#include "app/skins/skin_library.h"
#include "app/win32/win32_application.h"
#include "app/win32/win32_system.h"
#include "platform/platform.h"

namespace win32 {

// One per program, alive while the launcher runs.
class Win32Platform {
 public:
  Win32Platform() : app_(skins_), system_(app_) { skins_.FindFoldersWith(system_); }

  platform::Platform Services() { return {app_, system_, skins_}; }

 private:
  skin::SkinLibrary skins_;
  Win32Application app_;
  Win32System system_;
};

}  // namespace win32
