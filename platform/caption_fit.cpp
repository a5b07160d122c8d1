#include "platform/caption_fit.h"

#include <vector>

namespace platform {

namespace {

// Where each drawn character starts: a mark and its letter are one.
std::vector<std::size_t> CharacterStarts(const Text& caption) {
  std::vector<std::size_t> starts;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    starts.push_back(i);
    if (caption[i] == '&' && i + 1 < caption.size()) ++i;
  }
  return starts;
}

Text Shortened(const Text& caption, std::size_t end) {
  Text start = caption.substr(0, end);
  while (!start.empty() && start.back() == ' ') start.pop_back();
  return start + kEllipsis;
}

}  // namespace

Text FitCaption(const Text& caption, int width, const std::function<int(const Text&)>& measure) {
  if (measure(caption) <= width) return caption;
  const std::vector<std::size_t> starts = CharacterStarts(caption);
  // The widest start that fits: characters kept, searched by halves.
  std::size_t fits = 0;
  std::size_t tooMany = starts.size();
  while (tooMany - fits > 1) {
    const std::size_t middle = fits + (tooMany - fits) / 2;
    if (measure(Shortened(caption, starts[middle])) <= width) {
      fits = middle;
    } else {
      tooMany = middle;
    }
  }
  return Shortened(caption, fits == 0 ? 0 : starts[fits]);
}

}  // namespace platform
