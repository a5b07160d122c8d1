// The name an author most likely meant, for a section or key the launcher does not read.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace author {

// The first candidate closest to `name`, when it is close: at most two edits, or at most a third
// of the name's length, and fewer edits than the name has characters.
std::optional<std::string> NearestName(std::string_view name,
                                       std::span<const std::string> candidates);

}  // namespace author
