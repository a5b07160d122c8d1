// Reads the picture a `disc-author preview` run made.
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
#include "tests/author/preview_run.h"

namespace previewtest {

namespace fs = std::filesystem;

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
