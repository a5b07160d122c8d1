// The launcher's window for the disc in the current directory, set up by the launcher's own
// lifecycle on the Win32 backend and drawn into memory: no window of it is ever shown.
#pragma once

#include <filesystem>
#include <optional>
#include <utility>

#include "app/win32/win32_application.h"
#include "author/preview_session.h"
#include "platform/platform.h"

namespace author {

class PreviewWindow final : public PreviewSession<win32::Win32Application> {
 public:
  // `skin` replaces the disc's [Window] Skin.
  explicit PreviewWindow(std::optional<platform::Text> skin)
      : PreviewSession(std::move(skin), win32::Win32Application::Shown::Never) {}

  // The client area: the title bar is the window's non-client area.
  bool SavePicture(const std::filesystem::path& file, bool outline) override;
};

}  // namespace author
