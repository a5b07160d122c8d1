// Version 6 of the common controls, for the two things the program takes from them: the tool
// tips and the buttons of its message boxes, in the look of the viewer's Windows. The program's
// own buttons and labels draw themselves, so the process's manifest leaves the common controls
// out: bound there, they would be loaded with the first button made, before the window shows.
// A second manifest of the program file binds version 6, active only around what needs it.
#pragma once

#include <windows.h>

namespace win32 {

// While it lives, the windows made and the DLLs loaded on this thread get version 6 of the
// common controls; it changes nothing in a program file without that manifest (tests, tools).
class CommonControlsScope {
 public:
  CommonControlsScope();
  ~CommonControlsScope();
  CommonControlsScope(const CommonControlsScope&) = delete;
  CommonControlsScope& operator=(const CommonControlsScope&) = delete;

 private:
  ULONG_PTR cookie_ = 0;
  bool active_ = false;
};

// A tool-tip window owned by `owner`, the common controls loaded and their class registered the
// first time; null when they cannot be loaded.
HWND CreateToolTipWindow(HWND owner);

}  // namespace win32
