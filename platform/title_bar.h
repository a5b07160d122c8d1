// The skinned frame's title bar laid out in a backend's pixels: the border, the bar's height, the
// minimize and close boxes at its right end, the caption's box centred between equal margins,
// and which of them a point is on. Every backend draws the bar from this, so they all agree.
#pragma once

#include <algorithm>

#include "platform/platform.h"
#include "resources/builtin_skin.h"
#include "resources/form_design.h"

namespace platform {

enum class TitleBarPart { None, Title, Minimize, Close };

struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

class TitleBar {
 public:
  // toPixels turns one design length into the backend's pixels; each length goes through it on
  // its own, so the boxes round exactly as the backend's own lengths do.
  template <typename ToPixels>
  constexpr explicit TitleBar(ToPixels toPixels, const design::Frame& frame = design::kSkinnedFrame)
      : border_(std::max(1, toPixels(frame.border))),
        height_(toPixels(frame.titleHeight)),
        buttonWidth_(toPixels(frame.buttonWidth)),
        buttonHeight_(toPixels(frame.buttonHeight)),
        buttonGap_(toPixels(frame.buttonGap)),
        closeInset_(toPixels(1)),
        glyph_(toPixels(frame.glyph)) {}

  int Border() const { return border_; }  // never less than one pixel
  int Height() const { return height_; }  // below the top border
  int Glyph() const { return glyph_; }    // the minimize and close marks' size

  // In window coordinates, for a window windowWidth wide.
  Box ButtonBox(int windowWidth, TitleBarPart button) const;
  // Centred over the whole bar, clear of the buttons on both sides.
  Box CaptionBox(int windowWidth) const;
  // The buttons first; the title is the bar with the top border and the side borders beside it.
  // None outside the window and below the bar.
  TitleBarPart PartAt(int windowWidth, Point at) const;
  // The top left of a button's mark, centred in the button's box.
  Point GlyphCorner(const Box& button) const;

 private:
  int border_;
  int height_;
  int buttonWidth_;
  int buttonHeight_;
  int buttonGap_;
  int closeInset_;  // the one pixel more right of the close button
  int glyph_;
};

// The look a caption button shows: held down over under the mouse.
skin::State CaptionButtonState(TitleBarPart button, TitleBarPart pressed, TitleBarPart hot);

}  // namespace platform
