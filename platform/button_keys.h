// The keys that press one of a window's buttons, the same on every backend: Enter presses the
// focused button, else the default one; Alt and a letter presses the button whose caption marks
// that letter with '&'. A backend describes its buttons and presses the one these name.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace platform {

// One button as the key rules see it.
struct KeyButton {
  std::string_view caption;  // Windows-1254; '&' marks the accelerator letter, "&&" shows '&'
  bool focused = false;
  bool isDefault = false;
  bool shown = false;  // visible and enabled
};

// The letter a caption marks with '&', in Windows-1254 lower case; 0 when it marks none.
char AcceleratorOf(std::string_view caption);

// The button a plain Enter presses: the focused one, else the first default that is shown, in
// the order given (the backend's order of its defaults).
std::optional<std::size_t> PressedByEnter(std::span<const KeyButton> buttons);

// The button Alt and `letter` press, in either letter case: of the shown buttons marking it, the
// first in the order given, which is the window's stacking order, topmost first, so that where
// buttons overlap the one that shows answers.
std::optional<std::size_t> PressedByAccelerator(std::span<const KeyButton> buttons, char letter);

}  // namespace platform
