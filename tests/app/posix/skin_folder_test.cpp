// Skin folders found on a real disc as Linux sees it: names in another letter case, Turkish
// letters in UTF-8 file names.
#include <gtest/gtest.h>

#include "app/posix/file_lookup.h"
#include "app/recording/recording_platform.h"
#include "app/skins/skin_library.h"
#include "tests/support/current_folder.h"
#include "tests/support/temp_folder.h"

namespace {

// The disc's files as the launcher's Linux backend reads them, the program in the tree's root.
void ReadFromDisc(recording::RecordingPlatform& disc, const std::string& root) {
  disc.programPath = root + "/Autorun";
  disc.realFiles = {[](const std::string& path) { return posix::FileExists(path); },
                    [](const std::string& path) { return posix::ReadFile(path); },
                    [](const std::string& path, std::uint64_t maxBytes) {
                      return posix::ReadFile(path, maxBytes);
                    }};
}

TEST(SkinFolderOnDiscTest, IsFoundInAnotherLetterCaseAndWithTurkishLetters) {
  const struct Case {
    const char* onDisc;     // UTF-8
    const char* requested;  // Windows-1254
  } cases[] = {
      {"Skins/G\u00FCn I\u015F\u0131\u011F\u0131/Options.dat", "G\xFCn I\xFE\xFD\xF0\xFD"},
      {"SKINS/gece/OPTIONS.DAT", "Gece"},
  };
  for (const Case& c : cases) {
    testsupport::TempFolder tree{"posix"};
    const testsupport::CurrentFolder inTree{tree.path()};
    tree.AddFile(c.onDisc, "[FORM]\r\nTop=#010203\r\n");
    recording::RecordingPlatform disc;
    ReadFromDisc(disc, tree.path().string());
    skin::SkinLibrary skins;
    skins.FindFoldersWith(disc);
    skins.SelectSkin(c.requested);
    EXPECT_EQ(skins.ActiveSkin(), c.requested) << c.onDisc;
    EXPECT_EQ(skins.Section("FORM")->normal.top, (skin::Color{1, 2, 3})) << c.onDisc;
  }
}

}  // namespace
