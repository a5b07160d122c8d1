// Findings kept up to a number of each kind, so a hostile file gives a bounded report: the rest
// of a kind are only counted, and one note tells how many more there are.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "author/findings.h"

namespace author {

inline constexpr std::size_t kFindingsOfAKind = 100;

class CappedFindings {
 public:
  // kind: what a finding is about, in the plural ("keys the launcher does not read"); it names
  // them in the note. The message is made only for a finding that is kept.
  template <class MakeMessage>
  void Add(std::string_view kind, std::string file, int line, Severity severity,
           MakeMessage&& makeMessage) {
    AddFinding(kind, [&] { return Finding{std::move(file), line, severity, makeMessage()}; });
  }
  void Add(std::string_view kind, std::string file, int line, Severity severity,
           std::string message) {
    Add(kind, std::move(file), line, severity, [&] { return std::move(message); });
  }

  // As Add, for a finding whose file and line come with its message.
  template <class MakeFinding>
  void AddFinding(std::string_view kind, MakeFinding&& makeFinding) {
    Count& count = counts_[std::string(kind)];
    if (count.kept < kFindingsOfAKind) {
      ++count.kept;
      findings_.push_back(makeFinding());
      return;
    }
    if (count.more++ == 0) {
      Finding first = makeFinding();
      count.firstMore = {std::move(first.file), first.line, Severity::Note, {}};
    }
  }

  // The findings kept and, at the first of those left out of each kind, the note.
  Findings Take();

 private:
  struct Count {
    std::size_t kept = 0;
    std::size_t more = 0;
    Finding firstMore;
  };
  Findings findings_;
  std::map<std::string, Count> counts_;  // by kind: the notes come in one order
};

// One kind of finding in a capped report.
class FindingsOfAKind {
 public:
  FindingsOfAKind(CappedFindings& all, std::string_view kind) : all_(all), kind_(kind) {}
  template <class MakeFinding>
  void Add(MakeFinding&& makeFinding) {
    all_.AddFinding(kind_, std::forward<MakeFinding>(makeFinding));
  }

 private:
  CappedFindings& all_;
  std::string_view kind_;
};

}  // namespace author
