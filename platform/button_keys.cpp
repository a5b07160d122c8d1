#include "platform/button_keys.h"

#include "platform/cp1254.h"

namespace platform {

char AcceleratorOf(std::string_view caption) {
  for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    if (caption[i + 1] != '&') return cp1254::ToLower(caption[i + 1]);
    ++i;
  }
  return 0;
}

std::optional<std::size_t> PressedByEnter(std::span<const KeyButton> buttons) {
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    if (buttons[i].focused) return i;
  }
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    if (buttons[i].isDefault && buttons[i].shown) return i;
  }
  return std::nullopt;
}

std::optional<std::size_t> PressedByAccelerator(std::span<const KeyButton> buttons, char letter) {
  const char wanted = cp1254::ToLower(letter);
  if (wanted == 0) return std::nullopt;  // 0 stands for a caption that marks no letter
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    if (buttons[i].shown && AcceleratorOf(buttons[i].caption) == wanted) return i;
  }
  return std::nullopt;
}

}  // namespace platform
