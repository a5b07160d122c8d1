// A fresh directory under the test artifacts, the current directory while the test runs and
// removed with everything in it afterwards.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

class TempTree {
 public:
  TempTree() {
    std::filesystem::create_directories(TEST_ARTIFACT_DIR);
    std::string pattern = std::string(TEST_ARTIFACT_DIR) + "/posix-XXXXXX";
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    root_ = std::filesystem::canonical(pattern);
    std::filesystem::current_path(root_);
  }
  ~TempTree() {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(root_);
  }
  TempTree(const TempTree&) = delete;
  TempTree& operator=(const TempTree&) = delete;

  // Absolute and free of symbolic links.
  const std::filesystem::path& Root() const { return root_; }

  // The path is UTF-8 and relative to the root; missing directories are made.
  void AddFile(const std::string& path, const std::string& contents = "") const {
    const std::filesystem::path file = root_ / path;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << contents;
  }
  void AddDirectory(const std::string& path) const {
    std::filesystem::create_directories(root_ / path);
  }

 private:
  std::filesystem::path previous_ = std::filesystem::current_path();
  std::filesystem::path root_;
};
