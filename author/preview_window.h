// The launcher's window for the disc in the current directory, set up by the launcher's own
// lifecycle on the Qt backend and drawn without a display. Nothing is started, no other instance
// is looked for, and boxes are kept instead of shown.
#pragma once

#include <QImage>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/qt/qt_application.h"
#include "app/qt/qt_window.h"
#include "app/skins/skin_library.h"
#include "author/disc_files.h"
#include "platform/platform.h"

class TfrmMain;

namespace author {

// A box the set-up would have shown, Windows-1254.
struct ShownBox {
  platform::Text caption;
  platform::Text text;
};

class PreviewApplication final : public qtbackend::QtApplication {
 public:
  using QtApplication::QtApplication;
  void ShowMessage(const platform::Text& text, const platform::Text& caption,
                   platform::MessageIcon) override {
    boxes.push_back({caption, text});
  }
  std::vector<ShownBox> boxes;
};

// The disc's files as the launcher finds them, the program file beside Autorun.inf in the current
// directory; it starts nothing and is always the only instance.
class PreviewSystem final : public platform::System {
 public:
  bool FileExists(const platform::Text& path) const override { return author::FileExists(path); }
  std::optional<std::string> ReadFile(const platform::Text& path) const override {
    return author::ReadFile(path);
  }
  platform::BoundedFile ReadFile(const platform::Text& path,
                                 std::uint64_t maxBytes) const override {
    return author::ReadFile(path, maxBytes);
  }
  platform::Text ProgramPath() const override;
  char PathSeparator() const override { return '/'; }
  bool OpenWithShell(const platform::ShellRequest&) override { return false; }
  platform::MutexResult CreateNamedMutex(const platform::Text&) override {
    return {platform::MutexState::Created, std::make_unique<platform::NamedMutex>()};
  }
  void SwitchToPrevious(const platform::Text&) override {}
};

// The skin chosen beforehand, selected once so that a skin file's faults are reported once; the
// launcher's own selections change nothing.
class ForcedSkin final : public platform::SkinManager {
 public:
  ForcedSkin(skin::SkinLibrary& library, const platform::Text& name) : library_(library) {
    library_.SelectSkin(name);
  }
  void SelectSkin(const platform::Text&) override {}
  platform::Text ActiveSkin() const override { return library_.ActiveSkin(); }

 private:
  skin::SkinLibrary& library_;
};

class PreviewWindow {
 public:
  // Qt's application object is made here: its platform must be chosen before. Its title is the
  // launcher's, from the program file beside Autorun.inf. `skin` replaces the disc's
  // [Window] Skin.
  explicit PreviewWindow(std::optional<platform::Text> skin);
  ~PreviewWindow();
  PreviewWindow(const PreviewWindow&) = delete;
  PreviewWindow& operator=(const PreviewWindow&) = delete;

  // False when the skin given is unknown; the window is then not set up.
  bool SkinKnown() const { return skinKnown_; }
  // Runs the launcher's set-up. False when the launcher ended during it (no Autorun.inf): there
  // is no window then.
  bool SetUp();
  const std::vector<ShownBox>& Boxes() const { return app_.boxes; }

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

// The names of the skins a disc in the current directory can use: its skin folders, then the
// built-in skins. UTF-8.
std::vector<std::string> AvailableSkins();

}  // namespace author
