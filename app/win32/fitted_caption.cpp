#include "app/win32/fitted_caption.h"

#include "app/win32/wide_text.h"
#include "platform/caption_fit.h"

namespace win32 {

int CaptionWidth(HDC dc, const std::wstring& caption) {
  RECT area{0, 0, 0, 0};
  ::DrawTextW(dc, caption.data(), static_cast<int>(caption.size()), &area,
              DT_CALCRECT | DT_SINGLELINE);
  return static_cast<int>(area.right - area.left);
}

std::wstring FittedCaption(HDC dc, const std::wstring& caption, int width) {
  const platform::Text fitted = platform::FitCaption(
      FromWide(caption), width,
      [dc](const platform::Text& text) { return CaptionWidth(dc, ToWide(text)); });
  return ToWide(fitted);
}

}  // namespace win32
