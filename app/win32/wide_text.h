// Windows-1254 text as the wide API takes it, and back.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace win32 {

std::wstring ToWide(std::string_view text);
std::string FromWide(std::wstring_view wide);

// A path or name for the API: nothing when it is empty or holds a NUL, which the API would take
// as its end.
std::optional<std::wstring> ToWideName(std::string_view text);

}  // namespace win32
