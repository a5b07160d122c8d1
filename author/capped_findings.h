// Findings of one kind up to a cap, so that a disc with thousands of alike faults gives a
// readable report at a bounded cost: past the cap, findings are only counted, and one note
// tells how many more there were.
#pragma once

#include <cstddef>
#include <string>
#include <utility>

#include "findings.h"
#include "text.h"

namespace author {

inline constexpr std::size_t kFindingsPerKind = 100;

class CappedFindings {
 public:
  // `what` names the findings in the closing note: "... and 12 more <what>".
  CappedFindings(Findings& findings, std::string what)
      : findings_(findings), what_(std::move(what)) {}

  // make() gives the finding; it is not called past the cap.
  template <class Make>
  void Add(Make&& make) {
    if (++count_ > kFindingsPerKind) return;
    Finding finding = make();
    if (count_ == 1 || finding.line > lastLine_) lastLine_ = finding.line;
    file_ = finding.file;
    findings_.push_back(std::move(finding));
  }

  // The closing note when there were more than the cap, at the last line reported, so that it
  // sorts after the findings it follows.
  void Finish() {
    if (count_ <= kFindingsPerKind) return;
    findings_.push_back(
        {file_, lastLine_, Severity::Note,
         Concat({"... and ", std::to_string(count_ - kFindingsPerKind), " more ", what_})});
    count_ = 0;
  }

 private:
  Findings& findings_;
  std::string what_;
  std::size_t count_ = 0;
  int lastLine_ = 0;
  std::string file_;
};

}  // namespace author
