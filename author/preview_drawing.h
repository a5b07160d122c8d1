// What `preview` asks of the backend that draws the launcher's window for the disc in the current
// directory: the launcher's own lifecycle, with nothing started, no other instance looked for and
// boxes kept instead of shown.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/skins/skin_library.h"
#include "author/disc_files.h"
#include "platform/platform.h"

namespace author {

// A box the set-up would have shown, Windows-1254.
struct ShownBox {
  platform::Text caption;
  platform::Text text;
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
  char PathSeparator() const override;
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

class PreviewDrawing {
 public:
  virtual ~PreviewDrawing() = default;

  // False when the skin given is unknown; the window is then not set up.
  virtual bool SkinKnown() const = 0;
  // Runs the launcher's set-up. False when the launcher ended during it (no Autorun.inf): there
  // is no window then.
  virtual bool SetUp() = 0;
  virtual const std::vector<ShownBox>& Boxes() const = 0;
  // Writes the window, drawn once every picture has been decoded, as PNG, with each element's
  // box and name over it when `outline`; false when the file cannot be written.
  virtual bool SavePicture(const std::filesystem::path& file, bool outline) = 0;
};

// Whether this system's backend draws the outline.
#ifdef _WIN32
inline constexpr bool kPreviewDrawsOutline = false;
#else
inline constexpr bool kPreviewDrawsOutline = true;
#endif

// The backend's drawing, `skin` in place of the disc's [Window] Skin: Qt's offscreen platform on
// Linux, the Win32 backend with no window shown on Windows.
std::unique_ptr<PreviewDrawing> MakePreviewDrawing(std::optional<platform::Text> skin);

// A new empty file of its own in the temporary folder, named *.png; nothing when none can be
// made, `err` told why.
std::optional<std::filesystem::path> TemporaryPicture(std::ostream& err);

}  // namespace author
