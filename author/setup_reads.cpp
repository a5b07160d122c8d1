/*
 * Looks up a run's reads through a hash index of positions, built once by the constructor. Find
 * serves IsDefault, which in turn gates LineOf. The run and the lines are held by reference and
 * must outlive the object.
 */
#include "author/setup_reads.h"

#include "author/text.h"

namespace author {

namespace {

std::string KeyOf(std::string_view section, std::string_view key) {
  // The newline between them keeps "ab" + "c" apart from "a" + "bc".
  return Concat({section, "\n", key});
}

}  // namespace

SetupReads::SetupReads(const DiscRun& run, const ConfigLines& lines)
    : reads_(run.reads), lines_(lines) {
  index_.reserve(reads_.size());
  for (std::size_t i = 0; i < reads_.size(); ++i) {
    // emplace leaves an entry that is already there, so a repeated key stays at its first read.
    index_.emplace(KeyOf(reads_[i].section, reads_[i].key), i);
  }
}

const Read* SetupReads::Find(std::string_view section, std::string_view key) const {
  const auto found = index_.find(KeyOf(section, key));
  return found == index_.end() ? nullptr : &reads_[found->second];
}

bool SetupReads::IsDefault(std::string_view section, std::string_view key) const {
  const Read* read = Find(section, key);
  return !read || read->usedDefault;
}

int SetupReads::LineOf(std::string_view section, std::string_view key) const {
  return IsDefault(section, key) ? 0 : lines_.LineOf(section, key);
}

}  // namespace author
