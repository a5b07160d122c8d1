/*
 * Checks how a skin is chosen by name and how its file is laid over the built-in skin, using a
 * recording platform whose files exist in memory. A test fills the platform's files, hands it to
 * the library and then selects a skin; the selection reads the file, so files and fault reporter
 * have to be in place before it. Afterwards the sections are compared with those of the built-in
 * skin, which supplies what the file lacks or gets wrong. Platform and library are made anew for
 * each table case, so no selection carries over.
 */
#include "app/skins/skin_library.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/recording/recording_platform.h"
#include "resources/builtin_skin.h"
#include "resources/form_design.h"

namespace platform {
namespace {

using skin::SkinLibrary;

constexpr const char* kBuiltin = "MacMetal (internal)";
// Top and Bottom are the same colour in the two notations a skin file may use: hexadecimal 10 is
// 16.
const char* const kDarkSkin = "[FORM]\nTop=#101010\nBottom=16, 16, 16\n[BUTTON]\nText=#F0F0F0\n";

// The name has to be one the built-in skin has, for the pointer is used unchecked.
const skin::Section& BuiltinSection(std::string_view name) {
  return *skin::kBuiltinSkins.front().Find(name);
}

TEST(SkinLibraryTest, ChoosesAFolderWithOptionsDatElseABuiltInSkinByExactNameElseTheFirst) {
  const struct Case {
    const char* name;
    const char* requested;
    std::vector<std::string> files;  // beside the program in /disc
    const char* active;
    bool folder;  // the FORM face comes from the folder's file
  } cases[] = {
      {"folder with Options.dat",
       "Karanl\xFDk",
       {"/disc/Skins/Karanl\xFDk/Options.dat"},
       "Karanl\xFDk",
       true},
      {"folder without Options.dat", "Bo\xFE", {"/disc/Skins/Bo\xFE/Readme.txt"}, kBuiltin, false},
      {"built-in by its exact name", kBuiltin, {}, kBuiltin, false},
      {"built-in in another letter case", "macmetal (internal)", {}, kBuiltin, false},
      {"unknown name", "Nowhere", {}, kBuiltin, false},
      {"a folder overrides the built-in of its name",
       kBuiltin,
       {"/disc/Skins/MacMetal (internal)/Options.dat"},
       kBuiltin,
       true},
      {"no way out of the skin folder", "..", {"/disc/Options.dat"}, kBuiltin, false},
      {"no path as a name",
       "../Skins/Karanl\xFDk",
       {"/disc/Skins/Karanl\xFDk/Options.dat"},
       kBuiltin,
       false},
  };
  for (const Case& c : cases) {
    recording::RecordingPlatform system;
    for (const std::string& file : c.files) system.files[file] = kDarkSkin;
    SkinLibrary skins;
    // Without this call the library knows no folders. The platform is declared before the library
    // and so outlives it.
    skins.FindFoldersWith(system);
    skins.SelectSkin(c.requested);
    EXPECT_EQ(skins.ActiveSkin(), c.active) << c.name;
    const skin::Color top = skins.Section(skin::kFormSection)->normal.top;
    // The dark face can only come from the file, so the comparison tells a folder's skin from the
    // built-in one even where both have the same name.
    EXPECT_EQ(top == (skin::Color{16, 16, 16}), c.folder) << c.name;
  }
}

TEST(SkinLibraryTest, WithoutASystemOnlyTheBuiltInSkinsAreKnown) {
  SkinLibrary skins;
  EXPECT_EQ(skins.ActiveSkin(), design::kBuiltinSkinName);
  skins.SelectSkin("Karanl\xFDk");
  EXPECT_EQ(skins.ActiveSkin(), kBuiltin);
  for (const auto& element : design::kMainFormElements) {
    // Elements without a section are not drawn from the skin; the others need one even when no
    // file system was given.
    if (element.skinSection.empty()) continue;
    EXPECT_NE(skins.Section(element.skinSection), nullptr) << element.name;
  }
}

TEST(SkinLibraryTest, ADamagedSkinFileFallsBackValueByValue) {
  const skin::Section& form = BuiltinSection(skin::kFormSection);
  const skin::Section& button = BuiltinSection("BUTTON");
  const struct Case {
    const char* name;
    std::string file;
    skin::Color formTop;
    int buttonRadius;
    skin::Color hotText;
    // Differs from the built-in hot face in one case: once the file gives BUTTON a HotText, its
    // hot look starts from the normal look, so the expected top is the normal one.
    skin::Color hotTop;
  } cases[] = {
      {"empty", "", form.normal.top, button.cornerRadius, button.hot->text, button.hot->top},
      {"binary", std::string("\x00\xFF\x7F[\x01]\n=\r\n", 10), form.normal.top, button.cornerRadius,
       button.hot->text, button.hot->top},
      {"values that do not convert",
       "[FORM]\nTop=#12345\n[BUTTON]\nCornerRadius=-3\nHotText=300,0,0\n", form.normal.top,
       button.cornerRadius, button.hot->text, button.hot->top},
      {"an absurd radius", "[BUTTON]\nCornerRadius=99999999\n", form.normal.top,
       button.cornerRadius, button.hot->text, button.hot->top},
      {"unknown sections and keys beside good values",
       "[Title]\nTop=#000000\n[form]\nTop=#0A0B0C\nShadow=1\n[BUTTON]\nCornerRadius=0\n"
       "HotText=#FFFFFF\nBevelWidth=9\n",
       {10, 11, 12},
       0,
       {255, 255, 255},
       button.normal.top},
      {"a value cut short at the end", "[FORM]\nTop=#0A0B", form.normal.top, button.cornerRadius,
       button.hot->text, button.hot->top},
  };
  for (const Case& c : cases) {
    recording::RecordingPlatform system;
    system.files["/disc/Skins/Bozuk/Options.dat"] = c.file;
    SkinLibrary skins;
    skins.FindFoldersWith(system);
    skins.SelectSkin("Bozuk");
    // Damage does not undo the choice: the folder's skin stays active and just the bad values are
    // replaced.
    EXPECT_EQ(skins.ActiveSkin(), "Bozuk") << c.name;
    EXPECT_EQ(skins.Section(skin::kFormSection)->normal.top, c.formTop) << c.name;
    EXPECT_EQ(skins.Section(skin::kFormSection)->normal.bottom, form.normal.bottom) << c.name;
    EXPECT_EQ(skins.Section("BUTTON")->cornerRadius, c.buttonRadius) << c.name;
    ASSERT_TRUE(skins.Section("BUTTON")->hot) << c.name;
    EXPECT_EQ(skins.Section("BUTTON")->hot->text, c.hotText) << c.name;
    EXPECT_EQ(skins.Section("BUTTON")->hot->top, c.hotTop) << c.name;
    // BevelFor returns the width passed in when the file sets no usable one; BevelWidth=9 in the
    // table is such a case.
    EXPECT_EQ(skins.Section("BUTTON")->BevelFor(2), 2) << c.name;
    // A section the file leaves alone is the built-in one.
    EXPECT_EQ(skins.Section("PANEL")->normal.top, BuiltinSection("PANEL").normal.top) << c.name;
  }
}

TEST(SkinLibraryTest, ASkinFileOverTheBoundIsIgnoredUnreadWithOneLine) {
  const std::string path = "/disc/Skins/Dev/Options.dat";
  const struct Case {
    const char* name;
    std::size_t size;  // kDarkSkin, then comment lines up to this size
    bool used;
  } cases[] = {
      {"at the bound", skin::kMaxSkinFileBytes, true},
      {"one byte over", skin::kMaxSkinFileBytes + 1, false},
  };
  for (const Case& c : cases) {
    recording::RecordingPlatform system;
    std::string file = kDarkSkin;
    // Each round adds at most 79 semicolons and a line end, and the last is shortened to land on
    // the size exactly. With 30 bytes missing it adds 29 semicolons and the line end; with one
    // missing, the line end alone.
    while (file.size() < c.size)
      file += std::string(std::min<std::size_t>(79, c.size - file.size() - 1), ';') + "\n";
    system.files[path] = file;
    SkinLibrary skins;
    skins.FindFoldersWith(system);
    testing::internal::CaptureStderr();
    skins.SelectSkin("Dev");
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(skins.ActiveSkin(), c.used ? "Dev" : kBuiltin) << c.name;
    EXPECT_EQ(skins.Section(skin::kFormSection)->normal.top == (skin::Color{16, 16, 16}), c.used)
        << c.name;
    EXPECT_EQ(errors, c.used ? "" : "Skins/Dev/Options.dat: larger than 1 MiB: ignored\n")
        << c.name;
    // Holds in both cases: even the file that is used does not come through the recorded plain
    // read of its path.
    EXPECT_TRUE(std::find(system.fileRequests.begin(), system.fileRequests.end(),
                          "read(" + path + ")") == system.fileRequests.end())
        << c.name;
  }
}

// disc-author reports a skin's faults at the lines of the file the launcher read.
TEST(SkinLibraryTest, TellsWhichSkinFileItReadAndWhereItsFaultsAre) {
  recording::RecordingPlatform system;
  system.files["/disc/Skins/Bozuk/Options.dat"] = "[FORM]\nTop=#12345\n[Buton]\n";
  SkinLibrary skins;
  skins.FindFoldersWith(system);
  std::vector<std::string> faults;
  // Set before the selection, because the faults are reported while SelectSkin reads the file.
  skins.ReportFaultsTo([&](const skin::Fault& fault) {
    // A fault of a section as a whole has an empty key, which shows as two bars in a row:
    // "Buton||".
    faults.push_back(fault.section + "|" + fault.key + "|" + fault.message);
  });
  skins.SelectSkin("Bozuk");
  EXPECT_EQ(skins.ActiveSkinFile(), "Skins/Bozuk/Options.dat");
  EXPECT_EQ(faults, (std::vector<std::string>{
                        "FORM|Top|[FORM] Top=#12345: not a colour (#RRGGBB or R, G, B)",
                        "Buton||[Buton]: not a section the window is drawn with"}));
  skins.SelectSkin(kBuiltin);
  EXPECT_EQ(skins.ActiveSkinFile(), std::nullopt);
}

TEST(SkinLibraryTest, StatesOfASectionTheFileColoursStartFromItsNormalLook) {
  recording::RecordingPlatform system;
  system.files["/disc/Skins/A/Options.dat"] =
      "[BUTTON]\nTop=#202020\nPressedTop=#010203\n[PANEL]\nCornerRadius=1\nBevelWidth=0\n"
      "[CAPTIONBUTTON]\nCornerRadius=1\n";
  SkinLibrary skins;
  skins.FindFoldersWith(system);
  skins.SelectSkin("A");
  const skin::Section& button = *skins.Section("BUTTON");
  ASSERT_TRUE(button.pressed);
  EXPECT_EQ(button.pressed->top, (skin::Color{1, 2, 3}));
  // The file sets no Bottom, so the pressed look takes the normal one, which is still the built-in
  // value.
  EXPECT_EQ(button.pressed->bottom, BuiltinSection("BUTTON").normal.bottom);
  // A state the file leaves out looks normal, as the file has it.
  EXPECT_EQ(button.For(skin::State::Hot).top, (skin::Color{32, 32, 32}));
  // A bevel of 0 from the file is a real value and wins over the 2 passed in.
  EXPECT_EQ(skins.Section("PANEL")->BevelFor(2), 0);
  // An uncoloured section keeps the built-in states.
  const skin::Section& captionButton = *skins.Section(skin::kCaptionButtonSection);
  const skin::Section& builtinCaptionButton = BuiltinSection(skin::kCaptionButtonSection);
  EXPECT_EQ(captionButton.cornerRadius, 1);
  ASSERT_TRUE(captionButton.hot);
  EXPECT_EQ(captionButton.hot->top, builtinCaptionButton.hot->top);
  EXPECT_EQ(captionButton.hot->text, builtinCaptionButton.hot->text);
  ASSERT_TRUE(captionButton.pressed);
  EXPECT_EQ(captionButton.pressed->top, builtinCaptionButton.pressed->top);

  skins.SelectSkin(kBuiltin);
  // Fetched again after the change of skin instead of through the reference above, and free of
  // what the file had set.
  EXPECT_EQ(skins.Section("BUTTON")->pressed->top, BuiltinSection("BUTTON").pressed->top);
}

}  // namespace
}  // namespace platform
