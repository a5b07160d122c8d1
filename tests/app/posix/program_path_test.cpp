#include "app/posix/program_path.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "app/posix/file_lookup.h"

namespace {

TEST(ProgramPathTest, NamesThisProgramFileByItsFullPath) {
  const std::string path = posix::ProgramPath();
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(path.front(), '/');
  EXPECT_TRUE(path.ends_with("/program_path_test")) << path;
  EXPECT_TRUE(posix::FileExists(path));
}

// Sets the disc root variable for one test and restores what was there.
class DiscRoot {
 public:
  explicit DiscRoot(const char* value) {
    if (const char* old = std::getenv(posix::kDiscRootVariable)) old_ = old;
    ::setenv(posix::kDiscRootVariable, value, 1);
  }
  ~DiscRoot() {
    if (old_.empty()) {
      ::unsetenv(posix::kDiscRootVariable);
    } else {
      ::setenv(posix::kDiscRootVariable, old_.c_str(), 1);
    }
  }
  DiscRoot(const DiscRoot&) = delete;
  DiscRoot& operator=(const DiscRoot&) = delete;

 private:
  std::string old_;
};

TEST(ProgramPathTest, UnderADiscRootTheProgramStandsAtThatRoot) {
  const std::string real = posix::ProgramPath();
  const struct {
    const char* root;
    std::string expected;
  } cases[] = {
      {"/media/disc", "/media/disc/program_path_test"},
      {"/media/disc/", "/media/disc/program_path_test"},
      {"/", "/program_path_test"},
      // UTF-8 from the shell, Windows-1254 inside the launcher.
      {"/media/G\xC3\xBCn I\xC5\x9F\xC4\xB1\xC4\x9F\xC4\xB1",
       "/media/G\xFCn I\xFE\xFD\xF0\xFD/program_path_test"},
      {"", real},
  };
  for (const auto& c : cases) {
    const DiscRoot root(c.root);
    EXPECT_EQ(posix::ProgramPath(), c.expected) << "root " << c.root;
  }
}

}  // namespace
