#include "check_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "config_lines.h"
#include "disc_run.h"
#include "ini_file.h"
#include "movie_buttons.h"
#include "text.h"

namespace {

namespace fs = std::filesystem;

std::string SeverityText(author::Severity severity) {
  switch (severity) {
    case author::Severity::Error:
      return "error";
    case author::Severity::Warning:
      return "warning";
    case author::Severity::Note:
      return "note";
  }
  return {};
}

// The findings on files and layout as check prints them: Autorun.inf first, by line, then the
// other files by name, findings of one line in the order they were made.
std::vector<std::string> CheckOutput(const fs::path& folder) {
  author::DiscRun run(folder);
  std::string text = run.configBytes.value_or("");
  DecodeIniText(text);
  const author::ConfigLines lines(text);
  author::Findings findings;
  author::CheckFiles(run, lines, findings);
  author::CheckLayout(run, lines, findings);
  std::stable_sort(findings.begin(), findings.end(), [](const auto& a, const auto& b) {
    const bool aConfig = a.file == "Autorun.inf";
    const bool bConfig = b.file == "Autorun.inf";
    if (aConfig != bConfig) return aConfig;
    if (a.file != b.file) return a.file < b.file;
    return a.line < b.line;
  });
  std::vector<std::string> output;
  for (const author::Finding& finding : findings) {
    const std::string line =
        finding.line ? author::Concat({":", std::to_string(finding.line)}) : "";
    output.push_back(author::Concat(
        {finding.file, line, ": ", SeverityText(finding.severity), ": ", finding.message}));
  }
  return output;
}

std::vector<std::string> ReadLines(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string Listing(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    text += '\n';
  }
  return text;
}

std::vector<std::string> FixtureNames() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(fs::path(TEST_DATA_DIR) / "check")) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("files-") || name.starts_with("layout-")) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

class CheckFixture : public testing::TestWithParam<std::string> {};

// Each fixture disc gives exactly the lines of its expected.txt.
TEST_P(CheckFixture, FindsWhatExpectedTxtHolds) {
  const fs::path folder = fs::path(TEST_DATA_DIR) / "check" / GetParam();
  const std::vector<std::string> expected = ReadLines(folder / "expected.txt");
  const std::vector<std::string> actual = CheckOutput(folder);
  EXPECT_EQ(Listing(actual), Listing(expected));
}

INSTANTIATE_TEST_SUITE_P(Discs, CheckFixture, testing::ValuesIn(FixtureNames()),
                         [](const auto& info) {
                           std::string name = info.param;
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

TEST(CheckFiles, TheSampleDiscHasNoFindingsOnFilesOrLayout) {
  EXPECT_EQ(Listing(CheckOutput(EXAMPLES_DIR)), "");
}

// A disc folder made for one test, removed after it.
class TempDisc {
 public:
  explicit TempDisc(const std::string& name) : folder_(fs::temp_directory_path() / name) {
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  ~TempDisc() {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  void Write(const std::string& name, const std::string& contents) const {
    std::ofstream(folder_ / name, std::ios::binary) << contents;
  }
  const fs::path& Folder() const { return folder_; }

 private:
  fs::path folder_;
};

std::size_t CountContaining(const std::vector<std::string>& lines, std::string_view part) {
  return std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
    return line.find(part) != std::string::npos;
  });
}

// Only the movie buttons show, and every other element of the window is hidden.
std::string ButtonsOnly(int count) {
  return author::Concat(
      {"[AutoRun]\nopen=Autorun.exe\nicon=Autorun.exe\n[Window]\nButtons=", std::to_string(count),
       "\n[Title]\nVisible=0\n[Banner1]\nVisible=0\n[Banner2]\nVisible=0\n[Cover]\nVisible=0\n"
       "[Filter]\nPack=\n[Close]\nText=\n"});
}

// The launcher's largest count of buttons, all on their defaults: each kind of finding stops at
// its cap, and one note counts the rest.
TEST(CheckFiles, ThousandsOfAlikeFaultsStopAtTheCapWithACount) {
  TempDisc disc("check_files_test_same_box");
  disc.Write("Autorun.inf", ButtonsOnly(10000));
  const std::vector<std::string> output = CheckOutput(disc.Folder());
  EXPECT_EQ(CountContaining(output, ": error: [Movie] File"), 100u);
  EXPECT_EQ(CountContaining(output, " lies exactly on movie button 1"), 100u);
  EXPECT_EQ(CountContaining(output, "Autorun.inf: note: ... and 9900 more missing movies"), 1u);
  EXPECT_EQ(
      CountContaining(output, "Autorun.inf: note: ... and 9899 more elements sharing one box"), 1u);
  EXPECT_EQ(output.size(), 202u);
}

// Buttons down a diagonal one pixel apart: each overlaps the 19 before it where both show, and
// those past 272 leave the 488x500 window, wholly from 488 on. The notes count every pair and every
// button.
TEST(CheckLayout, CountsEveryOverlapPastTheCap) {
  TempDisc disc("check_files_test_diagonal");
  std::string config = ButtonsOnly(10000);
  config += "[Buttons]\n";
  for (int n = 1; n <= 10000; ++n) {
    const std::string nn = TwoDigits(n);
    config += author::Concat(
        {"XPos", nn, "=", std::to_string(n), "\nYPos", nn, "=", std::to_string(n), "\n"});
  }
  disc.Write("Autorun.inf", config);
  disc.Write("Movie.avi", "");
  const std::vector<std::string> output = CheckOutput(disc.Folder());
  // Of buttons 1 to 487, the pairs 1 to 19 apart: 19 * 487 less 1 + 2 + ... + 19.
  EXPECT_EQ(CountContaining(output, author::Concat({"... and ", std::to_string(9063 - 100),
                                                    " more overlaps"})),
            1u);
  EXPECT_EQ(CountContaining(output, author::Concat({"... and ", std::to_string(10000 - 272 - 100),
                                                    " more elements outside the client area"})),
            1u);
  EXPECT_EQ(CountContaining(output, "movie button 14 at 14,14, 216x20 overlaps movie button 1 "),
            1u);
}

}  // namespace
