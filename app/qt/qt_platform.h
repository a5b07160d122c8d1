// The Qt 6 Widgets backend: every platform service of the launcher on Linux.
#pragma once

#include "builtin_skin_manager.h"
#include "platform.h"
#include "qt_application.h"
#include "qt_system.h"

namespace qtbackend {

// Owns Qt's application object; one per program, alive while the launcher runs.
class QtPlatform {
 public:
  QtPlatform() : app_(skins_), system_(app_) {}

  platform::Platform Services() { return {app_, system_, skins_}; }
  QtApplication& Application() { return app_; }

 private:
  platform::BuiltinSkinManager skins_;
  QtApplication app_;
  QtSystem system_;
};

}  // namespace qtbackend
