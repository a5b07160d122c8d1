/*
 * Strips from captions what serves only the eye: accelerator marks and leading blanks.
 */
#include "platform/spoken_text.h"

namespace platform {

std::string SpokenCaption(std::string_view caption) {
  std::string spoken;
  spoken.reserve(caption.size());
  for (std::size_t i = 0; i < caption.size(); ++i) {
    // The increment steps onto the character after the mark, which is kept even if it is another
    // '&'; a final '&' ends the loop.
    if (caption[i] == '&' && ++i == caption.size()) break;
    spoken.push_back(caption[i]);
  }
  return spoken;
}

std::string_view SpokenTitle(std::string_view caption) {
  const std::size_t first = caption.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string_view() : caption.substr(first);
}

}  // namespace platform
