#include "app/win32/program_path.h"

#include <windows.h>

#include "app/win32/wide_text.h"

namespace win32 {

std::string ProgramPath() {
  // The API tells only that the buffer was too small (it fills and truncates), so the buffer grows
  // until the path fits with room to spare; NTFS paths end at 32767 characters.
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      return FromWide(path);
    }
    if (path.size() > 32768) return {};
    path.resize(path.size() * 2);
  }
}

}  // namespace win32
