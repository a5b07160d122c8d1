#include "platform/title_bar.h"

namespace platform {

namespace {

bool Contains(const Box& box, Point at) {
  return at.x >= box.left && at.x < box.left + box.width && at.y >= box.top &&
         at.y < box.top + box.height;
}

}  // namespace

Box TitleBar::ButtonBox(int windowWidth, TitleBarPart button) const {
  const int top = border_ + (height_ - buttonHeight_) / 2;
  int right = windowWidth - border_ - buttonGap_ - closeInset_;
  if (button == TitleBarPart::Minimize) right -= buttonWidth_ + buttonGap_;
  return {right - buttonWidth_, top, buttonWidth_, buttonHeight_};
}

Box TitleBar::CaptionBox(int windowWidth) const {
  const int margin = windowWidth - ButtonBox(windowWidth, TitleBarPart::Minimize).left + buttonGap_;
  return {margin, border_, windowWidth - 2 * margin, height_};
}

TitleBarPart TitleBar::PartAt(int windowWidth, Point at) const {
  for (const TitleBarPart button : {TitleBarPart::Close, TitleBarPart::Minimize}) {
    if (Contains(ButtonBox(windowWidth, button), at)) return button;
  }
  if (Contains({0, 0, windowWidth, border_ + height_}, at)) return TitleBarPart::Title;
  return TitleBarPart::None;
}

Point TitleBar::GlyphCorner(const Box& button) const {
  // Both edges summed and halved once (rounding towards zero), so a box that reaches past a
  // narrow window's left edge keeps its mark where the frame has always drawn it.
  return {(2 * button.left + button.width - glyph_) / 2,
          (2 * button.top + button.height - glyph_) / 2};
}

skin::State CaptionButtonState(TitleBarPart button, TitleBarPart pressed, TitleBarPart hot) {
  return skin::ButtonLookState(pressed == button, hot == button, false);
}

}  // namespace platform
