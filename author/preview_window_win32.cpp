#include "author/preview_window_win32.h"

#include <windows.h>

#include <ostream>
#include <random>
#include <string>
#include <utility>

#include "app/lifecycle.h"
#include "app/win32/unique_handle.h"
#include "app/win32/win32_window.h"
#include "author/window_print_win32.h"
#include "launcher/launcher_settings.h"
#include "launcher/main_form.h"

namespace author {

namespace fs = std::filesystem;

PreviewWindow::PreviewWindow(std::optional<platform::Text> skin) : app_(library_) {
  library_.FindFoldersWith(system_);
  if (skin) {
    forced_.emplace(library_, *skin);
    // A name the library does not know leaves the first built-in skin, of another name.
    skinKnown_ = library_.ActiveSkin() == *skin;
  }
}

PreviewWindow::~PreviewWindow() {
  // The movie buttons are the launcher's settings'; they go with the window, before the
  // application does.
  form_.reset();
  LauncherSettings.Clear();
}

bool PreviewWindow::SetUp() {
  LauncherSettings.Clear();
  platform::SkinManager& skins = forced_ ? static_cast<platform::SkinManager&>(*forced_) : library_;
  services_.emplace(platform::Platform{app_, system_, skins});
  form_ = CreateMainForm(*services_);
  return !app_.Terminated();
}

bool PreviewWindow::SavePicture(const fs::path& file, bool) {
  const HWND window = dynamic_cast<win32::Win32Window&>(form_->Window()).Handle();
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
