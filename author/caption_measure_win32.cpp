// Captions measured as Autorun.exe draws them: GDI's DrawTextW in the design's fonts, at the
// design's 96 dpi.
#include <windows.h>

#include <memory>
#include <utility>
#include <vector>

#include "app/win32/fitted_caption.h"
#include "app/win32/native_form.h"
#include "app/win32/wide_text.h"
#include "author/caption_measure.h"

namespace author {

namespace {

class GdiCaptionMeasure final : public CaptionMeasure {
 public:
  GdiCaptionMeasure() : dc_(::CreateCompatibleDC(nullptr)) {}
  ~GdiCaptionMeasure() override {
    if (dc_) ::DeleteDC(dc_);
  }
  GdiCaptionMeasure(const GdiCaptionMeasure&) = delete;
  GdiCaptionMeasure& operator=(const GdiCaptionMeasure&) = delete;

  int Width(const platform::Text& caption, const design::Font& font) override {
    ::SelectObject(dc_, FontOf(font));
    return win32::CaptionWidth(dc_, win32::ToWide(caption));
  }

 private:
  HFONT FontOf(const design::Font& font) {
    for (const auto& [design, made] : fonts_) {
      if (design.family == font.family && design.pixelHeight == font.pixelHeight &&
          design.bold == font.bold) {
        return made.Get();
      }
    }
    return fonts_.emplace_back(font, win32::MakeFont(font, win32::Scale())).second.Get();
  }

  HDC dc_;
  std::vector<std::pair<design::Font, win32::Font>> fonts_;  // deselected when the context goes
};

}  // namespace

std::unique_ptr<CaptionMeasure> MakeCaptionMeasure() {
  return std::make_unique<GdiCaptionMeasure>();
}

}  // namespace author
