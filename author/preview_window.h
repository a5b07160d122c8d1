// The launcher's window for the disc in the current directory, set up by the launcher's own
// lifecycle on the Qt backend and drawn without a display.
#pragma once

#include <QImage>
#include <filesystem>
#include <optional>

#include "app/qt/qt_application.h"
#include "app/qt/qt_window.h"
#include "author/preview_session.h"
#include "platform/platform.h"

namespace author {

class PreviewWindow final : public PreviewSession<qtbackend::QtApplication> {
 public:
  // Qt's application object is made here: its platform must be chosen before. Its title is the
  // launcher's, from the program file beside Autorun.inf. `skin` replaces the disc's
  // [Window] Skin.
  explicit PreviewWindow(std::optional<platform::Text> skin);

  bool SavePicture(const std::filesystem::path& file, bool outline) override;

  qtbackend::FormWidget& Form() const;
  // The whole window, frame included, as it is drawn once every picture has been decoded.
  QImage Render() const;
};

}  // namespace author
