/*
 * Turns the screen's vertical dpi into a Scale.
 */
#include "app/win32/scale.h"

namespace win32 {

Scale Scale::OfSystem() {
  const HDC screen = ::GetDC(nullptr);
  // Without a screen context, boxes keep their 96-dpi design size.
  if (!screen) return Scale();
  const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
  ::ReleaseDC(nullptr, screen);
  return Scale(dpi);
}

}  // namespace win32
