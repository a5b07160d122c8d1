// Finding and raising the window of another running instance.
#pragma once

#include <windows.h>

#include "platform/platform.h"

namespace win32 {

// Marks the application window of the instance that holds the mutex of that name, so later
// instances find it whatever its caption has become.
void MarkInstanceWindow(HWND applicationWindow, const platform::Text& name);
void UnmarkInstanceWindow(HWND applicationWindow, const platform::Text& name);

// Brings the other instance of that name forward. As the program has always done it: the first
// top-level window captioned with the name (letter case aside), normally this instance's own
// application window, loses its caption, and the window then found by that caption is restored
// when minimized, raised otherwise. The running instance has renamed its application window to
// its title by then, so where no window carries the name, the marked window of another process
// is the one raised.
void BringInstanceForward(const platform::Text& name);

}  // namespace win32
