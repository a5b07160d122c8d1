#include "app/win32/wide_text.h"

#include "platform/cp1254.h"

namespace win32 {

// wchar_t is UTF-16 on Windows, so the two strings hold the same code units.
static_assert(sizeof(wchar_t) == sizeof(char16_t));

std::wstring ToWide(std::string_view text) {
  const std::u16string utf16 = cp1254::ToUtf16(text);
  return std::wstring(utf16.begin(), utf16.end());
}

std::string FromWide(std::wstring_view wide) {
  const std::u16string utf16(wide.begin(), wide.end());
  return cp1254::FromUtf16(utf16);
}

std::optional<std::wstring> ToWideName(std::string_view text) {
  if (text.empty() || text.find('\0') != std::string_view::npos) return std::nullopt;
  return ToWide(text);
}

}  // namespace win32
