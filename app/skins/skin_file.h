// A skin folder's Options.dat: an INI file with one section per skin section, each value
// overriding the base skin's. What does not convert keeps the base value and is reported.
#pragma once

#include <functional>
#include <string>

#include "launcher/ini_file.h"
#include "resources/builtin_skin.h"

namespace skin {

// A complaint about one value or section of the file, for the skin's author.
using Complaint = std::function<void(const std::string& message)>;

// The base skin with every value the file sets well put in its place. Sections the window does
// not draw and values that do not convert are left out and reported; keys the format does not
// know are never read.
Skin ReadSkinFile(const TIniFile& file, const Skin& base, const Complaint& complain);

}  // namespace skin
