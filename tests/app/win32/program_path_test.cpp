/*
 * Checks the path win32::ProgramPath reports for the running test: executable name, absolute form,
 * existing file.
 */
#include "app/win32/program_path.h"

#include <gtest/gtest.h>

#include <string>

#include "app/win32/file_access.h"
#include "platform/cp1254.h"

namespace {

TEST(ProgramPathTest, IsTheFullPathOfThisTestProgram) {
  const std::string path = win32::ProgramPath();
  const std::string name = "\\win32_program_path_test.exe";
  // Stops on a shorter path, where the subtraction below would wrap and substr would throw.
  ASSERT_GT(path.size(), name.size());
  EXPECT_EQ(cp1254::ToLower(path.substr(path.size() - name.size())), name) << path;
  EXPECT_TRUE(path.starts_with("\\\\") || path.substr(1, 2) == ":\\") << path;
  EXPECT_TRUE(win32::FileExists(path)) << path;
}

}  // namespace
