// The Qt 6 Widgets backend: every platform service of the launcher on Linux.
#pragma once

#include "app/qt/qt_application.h"
#include "app/qt/qt_system.h"
#include "app/skins/skin_library.h"
#include "platform/platform.h"

namespace qtbackend {

// Owns Qt's application object; one per program, alive while the launcher runs.
class QtPlatform {
 public:
  QtPlatform() : app_(skins_), system_(app_) { skins_.FindFoldersWith(system_); }

  platform::Platform Services() { return {app_, system_, skins_}; }
  QtApplication& Application() { return app_; }

 private:
  skin::SkinLibrary skins_;
  QtApplication app_;
  QtSystem system_;
};

}  // namespace qtbackend
