/*
 * Checks that FindOnPath takes a program only from PATH entries that are absolute, skipping
 * relative and empty ones and going on to the next. Each case sets PATH for the whole process, and
 * ScopedPath puts the old value back at the end.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

#include "app/posix/detached_start.h"
#include "tests/support/current_folder.h"
#include "tests/support/temp_folder.h"

namespace {

// PATH as the test sets it, restored afterwards.
class ScopedPath {
 public:
  ScopedPath() {
    // The value is copied because a later setenv may invalidate the pointer from getenv. An unset
    // PATH leaves saved_ empty, so it is unset again and not set to an empty string.
    if (const char* path = std::getenv("PATH")) saved_ = path;
  }
  ~ScopedPath() {
    if (saved_) {
      ::setenv("PATH", saved_->c_str(), 1);
    } else {
      ::unsetenv("PATH");
    }
  }
  // A copy would restore PATH a second time, when it is destroyed.
  ScopedPath(const ScopedPath&) = delete;
  ScopedPath& operator=(const ScopedPath&) = delete;
  void Set(const std::string& value) const { ::setenv("PATH", value.c_str(), 1); }

 private:
  std::optional<std::string> saved_;
};

void AddProgram(const testsupport::TempFolder& tree, const std::string& path) {
  tree.AddFile(path, "#!/bin/sh\n");
  // The owner's execute permission makes the file a program and not just a file of that name.
  std::filesystem::permissions(tree.path() / path, std::filesystem::perms::owner_all);
}

// The current folder is the disc, which holds an xdg-open of its own in its root and in "bin";
// only a folder PATH names absolutely may supply the program.
TEST(FindOnPathTest, SearchesOnlyAbsoluteEntries) {
  const testsupport::TempFolder disc;
  const testsupport::CurrentFolder inDisc(disc.path());
  AddProgram(disc, "xdg-open");
  AddProgram(disc, "bin/xdg-open");
  AddProgram(disc, "system/xdg-open");
  disc.AddFolder("empty");
  const std::string system = (disc.path() / "system").string();
  const std::string empty = (disc.path() / "empty").string();
  const std::string root = disc.path().string();

  // By convention an empty entry means the current folder, which here holds an xdg-open, so a
  // wrong search would find that one. The last case shows that the spelling decides: the same
  // folder is accepted when it is named absolutely.
  const struct Case {
    const char* name;
    std::string path;
    std::optional<std::string> found;
  } cases[] = {
      {"absolute folder", system, system + "/xdg-open"},
      {"'.' first", ".:" + system, system + "/xdg-open"},
      {"'.' alone", ".", std::nullopt},
      {"empty PATH", "", std::nullopt},
      {"empty entry first", ":" + system, system + "/xdg-open"},
      {"trailing ':'", empty + ":", std::nullopt},
      {"'::' in the middle", empty + "::" + system, system + "/xdg-open"},
      {"relative folder", "bin:" + system, system + "/xdg-open"},
      {"relative folder alone", "bin", std::nullopt},
      {"'./bin' and '..'", "./bin:../" + disc.path().filename().string(), std::nullopt},
      {"absolute folder without it, then '.'", empty + ":.", std::nullopt},
      {"the current folder named absolutely", root, root + "/xdg-open"},
  };
  const ScopedPath path;
  for (const Case& c : cases) {
    path.Set(c.path);
    EXPECT_EQ(posix::FindOnPath("xdg-open"), c.found) << c.name;
  }
}

}  // namespace
