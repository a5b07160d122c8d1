#include "shell_start.h"

#include <shellapi.h>

#include <optional>
#include <string>

#include "file_access.h"
#include "media_player.h"
#include "wide_text.h"

namespace win32 {

namespace {

bool IsRelative(const std::wstring& path) {
  const bool rooted = !path.empty() && (path.front() == L'\\' || path.front() == L'/');
  const bool drive = path.size() >= 2 && path[1] == L':';
  return !rooted && !drive;
}

// The full path of the movie the player would have played from its working directory.
std::optional<std::wstring> MovieOf(const platform::ShellRequest& request) {
  const std::optional<platform::Text> movie = platform::PlayedFile(request.parameters);
  if (!movie) return std::nullopt;
  std::wstring path = ToWide(*movie);
  if (IsRelative(path) && !request.directory.empty()) {
    std::wstring directory = ToWide(request.directory);
    if (directory.back() != L'\\' && directory.back() != L'/') directory += L'\\';
    path = directory + path;
  }
  const DWORD length = ::GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (length == 0) return std::nullopt;
  std::wstring full(length, L'\0');
  const DWORD written = ::GetFullPathNameW(path.c_str(), length, full.data(), nullptr);
  if (written == 0 || written >= length) return std::nullopt;
  full.resize(written);
  return full;
}

bool Start(HWND owner, const std::wstring& file, const std::wstring& parameters,
           const std::wstring& directory, int showMode) {
  if (file.empty() || file.find(L'\0') != std::wstring::npos) return false;
  SHELLEXECUTEINFOW info{};
  info.cbSize = sizeof(info);
  // The request is finished when the call returns, as the launcher may end right after; failures
  // are reported by the launcher's own box, not by the shell's.
  info.fMask = SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
  info.hwnd = owner;
  info.lpFile = file.c_str();
  info.lpParameters = parameters.empty() ? nullptr : parameters.c_str();
  info.lpDirectory = directory.empty() ? nullptr : directory.c_str();
  info.nShow = showMode;
  const bool started = ::ShellExecuteExW(&info) != FALSE;
  // As ShellExecute reports it: a result of 32 or less is a failure.
  return started && reinterpret_cast<INT_PTR>(info.hInstApp) > 32;
}

}  // namespace

bool OpenWithShell(HWND owner, const platform::ShellRequest& request) {
  const std::wstring directory = ToWide(request.directory);
  if (platform::IsMediaPlayer(request.file) && !FileExists(request.file)) {
    const std::optional<std::wstring> movie = MovieOf(request);
    return movie && Start(owner, *movie, {}, directory, request.showMode);
  }
  return Start(owner, ToWide(request.file), ToWide(request.parameters), directory,
               request.showMode);
}

}  // namespace win32
