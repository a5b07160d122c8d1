// Runs `disc-author preview` in the test's process and keeps what it said.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "author/commands.h"

namespace previewtest {

struct PreviewResult {
  int status = -1;
  std::string out;
  std::string err;
};

inline PreviewResult Preview(const std::vector<std::string>& args) {
  std::ostringstream out;
  std::ostringstream err;
  PreviewResult result;
  result.status = author::RunPreview(args, out, err);
  result.out = out.str();
  result.err = err.str();
  return result;
}

// A preview the tool refuses: its status, nothing on standard output, and `says` on standard error.
inline void ExpectCannotRun(const std::vector<std::string>& args, const std::string& says) {
  SCOPED_TRACE(args.front());
  const PreviewResult result = Preview(args);
  EXPECT_EQ(result.status, author::kCannotRun);
  EXPECT_EQ(result.out, "");
  EXPECT_NE(result.err.find(says), std::string::npos) << result.err;
}

}  // namespace previewtest
