#include "author/check_text.h"

#include "platform/cp1254.h"

namespace author {

namespace {

// Enough to recognise a name or value; a longer one would drown the finding.
constexpr std::size_t kShownCharacters = 60;

}  // namespace

std::string Shown(std::string_view text) {
  const bool cut = text.size() > kShownCharacters;
  return cp1254::ToUtf8(text.substr(0, kShownCharacters)) + (cut ? "..." : "");
}

std::string Quoted(std::string_view text) { return '"' + Shown(text) + '"'; }

std::string KeyName(std::string_view section, std::string_view key) {
  return '[' + Shown(section) + "] " + Shown(key);
}

}  // namespace author
