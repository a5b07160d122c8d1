// A fresh folder in the temporary folder, the current directory while the test runs and removed
// with everything in it afterwards. Names are wide, so they are made without the code under test.
#pragma once

#include <windows.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

class TempFolder {
 public:
  TempFolder() {
    static std::atomic<int> count;
    wchar_t temp[MAX_PATH + 1];
    const DWORD length = ::GetTempPathW(MAX_PATH + 1, temp);
    if (length == 0 || length > MAX_PATH) throw std::runtime_error("GetTempPathW failed");
    root_ =
        std::filesystem::path(temp) / (L"win32-test-" + std::to_wstring(::GetCurrentProcessId()) +
                                       L"-" + std::to_wstring(++count));
    std::filesystem::create_directories(root_);
    std::filesystem::current_path(root_);
  }
  ~TempFolder() {
    std::filesystem::current_path(previous_);
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Root() const { return root_; }

  // The path is relative to the root; missing folders are made.
  void AddFile(const std::wstring& path, const std::string& contents = "") const {
    const std::filesystem::path file = root_ / path;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << contents;
  }
  void AddFolder(const std::wstring& path) const {
    std::filesystem::create_directories(root_ / path);
  }

 private:
  std::filesystem::path previous_ = std::filesystem::current_path();
  std::filesystem::path root_;
};
