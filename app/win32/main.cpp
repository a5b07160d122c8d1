// The Windows launcher program. It takes no command line.
#include <windows.h>

#include "lifecycle.h"
#include "win32_platform.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  win32::Win32Platform backend;
  platform::Platform services = backend.Services();
  return RunLauncher(services);
}
