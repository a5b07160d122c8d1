// A window's client area and every child window shown in it, each drawn by its own window
// procedure into memory (WM_PRINTCLIENT), whether or not the window is on the screen.
#pragma once

#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <vector>

namespace author {

// 32-bit top-down BGRX pixels, a DIB section's layout.
struct WindowPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // width * height
};

// Empty when the window has no client area or no memory could be had for it.
WindowPicture PrintClientArea(HWND window);

// The picture as a PNG file, written with the Windows Imaging Component (COM initialised);
// false when the file cannot be written.
bool WritePng(const WindowPicture& picture, const std::filesystem::path& file);

}  // namespace author
