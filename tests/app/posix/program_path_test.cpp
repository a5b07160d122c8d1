#include "program_path.h"

#include <gtest/gtest.h>

#include "file_lookup.h"

namespace {

TEST(ProgramPathTest, NamesThisProgramFileByItsFullPath) {
  const std::string path = posix::ProgramPath();
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(path.front(), '/');
  EXPECT_TRUE(path.ends_with("/program_path_test")) << path;
  EXPECT_TRUE(posix::FileExists(path));
}

}  // namespace
