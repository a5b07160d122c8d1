// The Linux launcher program. It takes no command line.
#include "app/lifecycle.h"
#include "app/qt/qt_platform.h"

int main() {
  qtbackend::QtPlatform qt;
  platform::Platform services = qt.Services();
  return RunLauncher(services);
}
