#include "author/capped_findings.h"

namespace author {

Findings CappedFindings::Take() {
  Findings all = std::move(findings_);
  for (auto& [kind, count] : counts_) {
    if (count.more == 0) continue;
    Finding note = std::move(count.firstMore);
    note.message = "... and " + std::to_string(count.more) + " more " + kind;
    all.push_back(std::move(note));
  }
  counts_.clear();
  return all;
}

}  // namespace author
