// The launcher's window for the disc in the current directory, set up by the launcher's own
// lifecycle on the Qt backend and drawn without a display.
#pragma once

#include <QImage>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/qt/qt_application.h"
#include "app/qt/qt_window.h"
#include "app/skins/skin_library.h"
#include "author/preview_drawing.h"
#include "platform/platform.h"

class TfrmMain;

namespace author {

class PreviewApplication final : public qtbackend::QtApplication {
 public:
  using QtApplication::QtApplication;
  void ShowMessage(const platform::Text& text, const platform::Text& caption,
                   platform::MessageIcon) override {
    boxes.push_back({caption, text});
  }
  std::vector<ShownBox> boxes;
};

class PreviewWindow final : public PreviewDrawing {
 public:
  // Qt's application object is made here: its platform must be chosen before. Its title is the
  // launcher's, from the program file beside Autorun.inf. `skin` replaces the disc's
  // [Window] Skin.
  explicit PreviewWindow(std::optional<platform::Text> skin);
  ~PreviewWindow() override;
  PreviewWindow(const PreviewWindow&) = delete;
  PreviewWindow& operator=(const PreviewWindow&) = delete;

  bool SkinKnown() const override { return skinKnown_; }
  bool SetUp() override;
  const std::vector<ShownBox>& Boxes() const override { return app_.boxes; }
  bool SavePicture(const std::filesystem::path& file, bool outline) override;

  qtbackend::FormWidget& Form() const;
  // The whole window, frame included, as it is drawn once every picture has been decoded.
  QImage Render() const;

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
