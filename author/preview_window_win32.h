// The launcher's window for the disc in the current directory, set up by the launcher's own
// lifecycle on the Win32 backend and drawn into memory: no window of it is ever shown.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "app/skins/skin_library.h"
#include "app/win32/win32_application.h"
#include "author/preview_drawing.h"
#include "platform/platform.h"

class TfrmMain;

namespace author {

class PreviewApplication final : public win32::Win32Application {
 public:
  explicit PreviewApplication(const skin::SkinLibrary& skins)
      : Win32Application(skins, Shown::Never) {}
  void ShowMessage(const platform::Text& text, const platform::Text& caption,
                   platform::MessageIcon) override {
    boxes.push_back({caption, text});
  }
  std::vector<ShownBox> boxes;
};

class PreviewWindow final : public PreviewDrawing {
 public:
  // `skin` replaces the disc's [Window] Skin.
  explicit PreviewWindow(std::optional<platform::Text> skin);
  ~PreviewWindow() override;
  PreviewWindow(const PreviewWindow&) = delete;
  PreviewWindow& operator=(const PreviewWindow&) = delete;

  bool SkinKnown() const override { return skinKnown_; }
  bool SetUp() override;
  const std::vector<ShownBox>& Boxes() const override { return app_.boxes; }
  // The client area: the title bar is the window's non-client area.
  bool SavePicture(const std::filesystem::path& file, bool outline) override;

 private:
  skin::SkinLibrary library_;
  PreviewApplication app_;
  PreviewSystem system_;
  std::optional<ForcedSkin> forced_;
  bool skinKnown_ = true;
  // The window keeps these services for its whole life.
  std::optional<platform::Platform> services_;
  std::unique_ptr<TfrmMain> form_;
};

}  // namespace author
