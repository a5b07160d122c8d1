// Runs `disc-author preview` in the test's process and keeps what it said.
#pragma once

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

}  // namespace previewtest
