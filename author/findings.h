// What `check` reports: one finding per fault, at a line of a file when it has one.
#pragma once

#include <string>
#include <vector>

namespace author {

enum class Severity { Error, Warning, Note };

struct Finding {
  std::string file;  // relative to the disc folder, "Autorun.inf" for the configuration
  int line = 0;      // 1 and on; 0 when the finding is about the file as a whole
  Severity severity = Severity::Note;
  std::string message;  // UTF-8
};

using Findings = std::vector<Finding>;

}  // namespace author
