// Runs `disc-author preview` in the test's process and reads the picture it made.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QImage>
#include <QRect>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "author/commands.h"
#include "resources/form_design.h"

namespace previewtest {

namespace fs = std::filesystem;

struct PreviewResult {
  int status = -1;
  std::string out;
  std::string err;
};

inline PreviewResult Preview(std::vector<std::string> args) {
  std::ostringstream out;
  std::ostringstream err;
  PreviewResult result;
  result.status = author::RunPreview(args, out, err);
  result.out = out.str();
  result.err = err.str();
  return result;
}

// The picture at the path a successful preview printed.
inline QImage PrintedPicture(const PreviewResult& result) {
  std::string path = result.out;
  if (!path.empty() && path.back() == '\n') path.pop_back();
  return QImage(QString::fromStdString(path));
}

// The client area of a picture of the whole window, inside the skinned frame.
inline QRect ClientArea(const QImage& window) {
  constexpr design::Frame frame = design::kSkinnedFrame;
  return QRect(frame.border, frame.border + frame.titleHeight, window.width() - 2 * frame.border,
               window.height() - frame.titleHeight - 2 * frame.border);
}

}  // namespace previewtest
