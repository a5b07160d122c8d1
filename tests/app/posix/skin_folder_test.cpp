// Skin folders found on a real disc as Linux sees it: names in another letter case, Turkish
// letters in UTF-8 file names.
#include <gtest/gtest.h>

#include "file_lookup.h"
#include "skin_library.h"
#include "temp_tree.h"

namespace {

// The disc's files as the launcher's Linux backend reads them, the program in the tree's root.
class DiscFiles : public platform::System {
 public:
  explicit DiscFiles(std::string root) : root_(std::move(root)) {}
  bool FileExists(const platform::Text& path) const override { return posix::FileExists(path); }
  std::optional<std::string> ReadFile(const platform::Text& path) const override {
    return posix::ReadFile(path);
  }
  platform::Text ProgramPath() const override { return root_ + "/Autorun"; }
  char PathSeparator() const override { return '/'; }
  bool OpenWithShell(const platform::ShellRequest&) override { return false; }
  platform::MutexResult CreateNamedMutex(const platform::Text&) override { return {}; }
  void SwitchToPrevious(const platform::Text&) override {}

 private:
  std::string root_;
};

TEST(SkinFolderOnDiscTest, IsFoundInAnotherLetterCaseAndWithTurkishLetters) {
  const struct Case {
    const char* onDisc;     // UTF-8
    const char* requested;  // Windows-1254
  } cases[] = {
      {"Skins/G\u00FCn I\u015F\u0131\u011F\u0131/Options.dat", "G\xFCn I\xFE\xFD\xF0\xFD"},
      {"SKINS/gece/OPTIONS.DAT", "Gece"},
  };
  for (const Case& c : cases) {
    TempTree tree;
    tree.AddFile(c.onDisc, "[FORM]\r\nTop=#010203\r\n");
    const DiscFiles disc(tree.Root().string());
    platform::SkinLibrary skins;
    skins.FindFoldersWith(disc);
    skins.SelectSkin(c.requested);
    EXPECT_EQ(skins.ActiveSkin(), c.requested) << c.onDisc;
    EXPECT_EQ(skins.Section("FORM")->normal.top, (skin::Color{1, 2, 3})) << c.onDisc;
  }
}

}  // namespace
