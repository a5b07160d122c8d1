// Captions measured as the Linux launcher draws them: Qt's metrics of the launcher's own font,
// on Qt's offscreen platform, as preview draws.
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "app/qt/qt_caption.h"
#include "app/qt/qt_text.h"
#include "author/caption_measure.h"

namespace author {

namespace {

class QtCaptionMeasure final : public CaptionMeasure {
 public:
  int Width(const platform::Text& caption, const design::Font& font) override {
    return qtbackend::CaptionWidth(MetricsOf(font), caption);
  }

 private:
  const QFontMetrics& MetricsOf(const design::Font& font) {
    for (const auto& [design, metrics] : metrics_) {
      if (design.pixelHeight == font.pixelHeight && design.bold == font.bold) return metrics;
    }
    // Made at the first caption: a disc without one never starts Qt. Another application object
    // of the process (a preview's) is used as it is.
    if (!QCoreApplication::instance()) {
      // Its complaints of the desktop's set-up (no XDG_RUNTIME_DIR on a build machine) would
      // mix with check's report; a measure needs no desktop.
      qtbackend::UseLauncherFontsOnly();
      const QtMessageHandler previous =
          qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
      app_ = std::make_unique<QGuiApplication>(argc_, argv_.data());
      qInstallMessageHandler(previous);
    }
    if (metrics_.empty()) qtbackend::AddLauncherFonts();
    return metrics_.emplace_back(font, QFontMetrics(qtbackend::ToQFont(font))).second;
  }

  // Qt keeps argc and argv for the application's lifetime; no display, whatever DISPLAY says.
  std::array<char*, 4> argv_{const_cast<char*>("disc-author"), const_cast<char*>("-platform"),
                             const_cast<char*>("offscreen"), nullptr};
  int argc_ = 3;
  std::unique_ptr<QGuiApplication> app_;
  std::vector<std::pair<design::Font, QFontMetrics>> metrics_;  // before the application goes
};

}  // namespace

std::unique_ptr<CaptionMeasure> MakeCaptionMeasure() {
  return std::make_unique<QtCaptionMeasure>();
}

}  // namespace author
