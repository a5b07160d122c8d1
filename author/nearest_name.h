// The name an author most likely meant, for a section or key the launcher does not read.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace author {

// What names differ in without counting as an edit: ASCII letter case, as the reader compares
// section and key names; or any letter case and the Turkish letters too (Windows-1254 Ç as C, Ğ
// as G, İ, I and ı as i, Ö as O, Ş as S, Ü as U), as an author types a folder's name.
enum class Fold { AsciiCase, TurkishLetters };

// The first candidate closest to `name`, when it is close: at most two edits, or at most a third
// of the name's length, and fewer edits than the name has characters.
std::optional<std::string> NearestName(std::string_view name,
                                       std::span<const std::string> candidates,
                                       Fold fold = Fold::AsciiCase);

}  // namespace author
