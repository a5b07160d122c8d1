#include "platform/network_path.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace platform {

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool SameName(std::string_view name, std::string_view expected) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
  return std::ranges::equal(name, expected, {}, lower, lower);
}

// The names after a device prefix, normalized at least as far as Windows may: no empty names,
// "." dropped, ".." drops the name before it (never the prefix), trailing dots and blanks
// dropped. Normalizing a name Windows leaves alone can only make more names count as network.
std::vector<std::string_view> Names(std::string_view rest) {
  std::vector<std::string_view> names;
  while (!rest.empty()) {
    const std::size_t end = std::min(rest.find_first_of("\\/"), rest.size());
    std::string_view name = rest.substr(0, end);
    rest.remove_prefix(std::min(end + 1, rest.size()));
    if (name == "..") {
      if (!names.empty()) names.pop_back();
      continue;
    }
    while (!name.empty() && (name.back() == '.' || name.back() == ' ')) name.remove_suffix(1);
    if (!name.empty()) names.push_back(name);
  }
  return names;
}

// Whether these names, taken in the directory of DOS device names ("\??"), lead to the network:
// "UNC" is its link to the Mup, "Global" a link to the directory itself and "GLOBALROOT" one to
// the root of all names, where "??", "GLOBAL??" and "DosDevices" lead back.
bool ReachesNetwork(const std::vector<std::string_view>& names) {
  bool atRoot = false;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string_view name = names[i];
    if (!atRoot) {
      if (SameName(name, "UNC")) return true;
      if (SameName(name, "GLOBALROOT")) {
        atRoot = true;
      } else if (!SameName(name, "Global")) {
        return false;
      }
    } else if (SameName(name, "??") || SameName(name, "GLOBAL??") || SameName(name, "DosDevices")) {
      atRoot = false;
    } else {
      // The Mup hands every network name to its provider; the SMB redirector takes them too.
      return SameName(name, "Device") && i + 1 < names.size() &&
             (SameName(names[i + 1], "Mup") || SameName(names[i + 1], "LanmanRedirector"));
    }
  }
  return false;
}

}  // namespace

bool NamesNetworkLocation(const Text& path) {
  const std::string_view name = path;
  if (name.size() >= 2 && IsSeparator(name[0]) && IsSeparator(name[1])) {
    // "\\.\" and "\\?\" (also "\\." and "\\?" alone) begin a device name, anything else a UNC one.
    const bool device = name.size() >= 3 && (name[2] == '.' || name[2] == '?') &&
                        (name.size() == 3 || IsSeparator(name[3]));
    return !device || ReachesNetwork(Names(name.substr(std::min<std::size_t>(4, name.size()))));
  }
  // "\??\" hands the rest to the object manager as it stands.
  if (name.size() >= 4 && IsSeparator(name[0]) && name.substr(1, 2) == "??" &&
      IsSeparator(name[3])) {
    return ReachesNetwork(Names(name.substr(4)));
  }
  return false;
}

}  // namespace platform
