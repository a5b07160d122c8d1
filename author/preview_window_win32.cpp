#include "author/preview_window_win32.h"

#include <windows.h>

#include <ostream>
#include <random>
#include <string>
#include <utility>

#include "app/win32/unique_handle.h"
#include "app/win32/win32_window.h"
#include "author/window_print_win32.h"

namespace author {

namespace fs = std::filesystem;

bool PreviewWindow::SavePicture(const fs::path& file, bool) {
  const HWND window = dynamic_cast<win32::Win32Window&>(LauncherWindow()).Handle();
  // A picture found undecodable while drawn makes its frame say so on the next paint, as the
  // launcher's window repaints it at once.
  PrintClientArea(window);
  for (MSG message; ::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);) {
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
  return WritePng(PrintClientArea(window), file);
}

std::unique_ptr<PreviewDrawing> MakePreviewDrawing(std::optional<platform::Text> skin) {
  // At the system's scale, as the launcher's manifest has it.
  ::SetProcessDPIAware();
  return std::make_unique<PreviewWindow>(std::move(skin));
}

std::optional<fs::path> TemporaryPicture(std::ostream& err) {
  std::error_code error;
  const fs::path folder = fs::temp_directory_path(error);
  if (error) {
    err << "disc-author: no temporary folder: " << error.message() << '\n';
    return std::nullopt;
  }
  constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device seed;
  std::uniform_int_distribution<std::size_t> letter(0, sizeof kLetters - 2);
  // A name no other file has: made only when it is new.
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = "disc-author-preview-";
    for (int i = 0; i < 6; ++i) name += kLetters[letter(seed)];
    const fs::path file = folder / (name + ".png");
    const win32::UniqueHandle made(::CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr,
                                                 CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (made) return file;
    if (::GetLastError() != ERROR_FILE_EXISTS) break;
  }
  const std::u8string shown = folder.u8string();
  err << "disc-author: cannot make a file in " << std::string(shown.begin(), shown.end()) << '\n';
  return std::nullopt;
}

}  // namespace author
