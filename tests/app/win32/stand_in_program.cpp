// Stands in for a program the launcher has the shell start: shows a window as a program does, with
// the show mode it was started with, and appends the command line it was given, its current
// directory, that show mode ("-" for none) and whether the window showed ("shown" or "hidden"),
// one UTF-8 line each, to the file named by LAUNCHER_STAND_IN_LOG, then ends. The launcher and the
// shell hand their environment on to it.
#include <windows.h>

#include <string>

#include "tests/app/win32/utf8_text.h"

namespace {

using e2e::Utf8;

std::wstring CurrentDirectory() {
  std::wstring directory(::GetCurrentDirectoryW(0, nullptr), L'\0');
  directory.resize(::GetCurrentDirectoryW(static_cast<DWORD>(directory.size()), directory.data()));
  return directory;
}

// Shows a window with the show mode WinMain was given, as programs do: whether it showed.
bool ShowsAWindow(HINSTANCE instance, int show) {
  const HWND window =
      ::CreateWindowExW(0, L"Static", L"stand-in", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                        CW_USEDEFAULT, 200, 100, nullptr, nullptr, instance, nullptr);
  if (!window) return false;
  ::ShowWindow(window, show);
  const bool shown = ::IsWindowVisible(window) != FALSE;
  ::DestroyWindow(window);
  return shown;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
  wchar_t log[MAX_PATH];
  const DWORD length = ::GetEnvironmentVariableW(L"LAUNCHER_STAND_IN_LOG", log, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return 1;
  const HANDLE file = ::CreateFileW(log, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 1;
  STARTUPINFOW startup{};
  ::GetStartupInfoW(&startup);
  const std::string showMode = (startup.dwFlags & STARTF_USESHOWWINDOW)
                                   ? std::to_string(startup.wShowWindow)
                                   : std::string("-");
  const std::string window = ShowsAWindow(instance, show) ? "shown" : "hidden";
  const std::string lines = Utf8(::GetCommandLineW()) + "\n" + Utf8(CurrentDirectory()) + "\n" +
                            showMode + "\n" + window + "\n";
  DWORD written = 0;
  const BOOL ok =
      ::WriteFile(file, lines.data(), static_cast<DWORD>(lines.size()), &written, nullptr);
  ::CloseHandle(file);
  return ok && written == lines.size() ? 0 : 1;
}
