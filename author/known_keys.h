// The sections and keys the launcher reads, learnt from the launcher itself: the reads of a
// disc's set-up and those of a set-up over an empty file, which reaches every key a file can
// switch off (the installer's and close button's boxes, the first movie button's keys).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "author/config_lines.h"
#include "author/disc_run.h"

namespace author {

class KnownKeys {
 public:
  KnownKeys(const std::vector<Read>& discReads, const std::vector<Read>& emptyConfigReads);

  bool IsSection(std::string_view section) const;
  // Read by either set-up.
  bool IsKnown(std::string_view section, std::string_view key) const;
  // Read by the disc's own set-up.
  bool IsRead(std::string_view section, std::string_view key) const;
  // n for a key of movie button n ("File07" gives 7, "File100" 100); 0 for any other key,
  // "File7" and "File007" too, which no button reads.
  int ButtonNumber(std::string_view section, std::string_view key) const;

  std::optional<std::string> NearestSection(std::string_view section) const;
  std::optional<std::string> NearestKey(std::string_view section, std::string_view key) const;

 private:
  struct Section {
    std::string name;  // as the launcher spells it
    std::unordered_set<std::string> known, read;
    std::vector<std::string> plainKeys;       // the keys of no movie button, as spelt
    std::vector<std::string> buttonFamilies;  // "File", "Name", ... as spelt
  };
  void Learn(const Read& read, bool discRead);
  const Section* Find(std::string_view section) const;

  std::unordered_map<std::string, Section> sections_;  // by lower-case name
  std::vector<std::string> sectionNames_;              // in reading order
};

}  // namespace author
