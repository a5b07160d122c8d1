// UTF-8 one character at a time, for looking at a disc's text as it was written.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace author {

// The character at text[pos], advancing pos past it; nothing for a malformed sequence (an
// overlong form, a surrogate, a byte out of place), past which pos moves by at least one byte.
std::optional<char32_t> NextUtf8(std::string_view text, std::size_t& pos);
void AppendUtf8(std::string& out, char32_t character);

}  // namespace author
