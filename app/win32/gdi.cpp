/*
 * Fills in a bitmap header and runs the off-screen buffer: the constructor makes a bitmap the size
 * of the area, the destructor copies it to the target.
 */
#include "app/win32/gdi.h"

namespace win32 {

BITMAPINFO TopDownDib(int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  // A negative height puts the top row first in memory.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

BufferedPaint::BufferedPaint(HDC target, const RECT& area) : target_(target), area_(area) {
  const int width = area_.right - area_.left;
  const int height = area_.bottom - area_.top;
  if (width <= 0 || height <= 0) return;
  memory_ = ::CreateCompatibleDC(target_);
  if (!memory_) return;
  bitmap_ = Bitmap(::CreateCompatibleBitmap(target_, width, height));
  if (!bitmap_) {
    ::DeleteDC(memory_);
    memory_ = nullptr;
    return;
  }
  // Kept to be selected back: a bitmap still selected into a device context cannot be deleted, and
  // bitmap_ goes after the destructor's body.
  previous_ = ::SelectObject(memory_, bitmap_.Get());
  ::SetViewportOrgEx(memory_, -area_.left, -area_.top, nullptr);
}

BufferedPaint::~BufferedPaint() {
  if (!memory_) return;
  ::BitBlt(target_, area_.left, area_.top, area_.right - area_.left, area_.bottom - area_.top,
           memory_, area_.left, area_.top, SRCCOPY);
  ::SelectObject(memory_, previous_);
  ::DeleteDC(memory_);
}

}  // namespace win32
