// The set-up's reads of Autorun.inf by name: what value each key gave and the line that set it.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "author/config_lines.h"
#include "author/disc_run.h"

namespace author {

class SetupReads {
 public:
  SetupReads(const DiscRun& run, const ConfigLines& lines);

  // The first read of that key, with the names as the launcher asks for them; null when the
  // set-up did not read it.
  const Read* Find(std::string_view section, std::string_view key) const;
  // The value is the built-in one: the key was not read, is absent, or does not convert.
  bool IsDefault(std::string_view section, std::string_view key) const;
  // The line of the key that set the value; 0 when the value is the default.
  int LineOf(std::string_view section, std::string_view key) const;

 private:
  const std::vector<Read>& reads_;
  const ConfigLines& lines_;
  std::unordered_map<std::string, std::size_t> index_;
};

}  // namespace author
