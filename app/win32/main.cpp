// The Windows launcher program. It takes no command line.
#include <windows.h>

#include "app/lifecycle.h"
#include "app/win32/win32_platform.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  win32::Win32Platform backend;
  platform::Platform services = backend.Services();
  return RunLauncher(services);
}
