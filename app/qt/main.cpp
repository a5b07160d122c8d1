// The Linux launcher program. It takes no command line.
#include "app/lifecycle.h"
#include "app/qt/qt_announcement_hold.h"
#include "app/qt/qt_platform.h"

int main() {
  qtbackend::QtPlatform qt;
  // Until the window is shown (QtApplication::Run).
  qtbackend::announcement_hold::Begin();
  platform::Platform services = qt.Services();
  return RunLauncher(services);
}
