/*
 * Runs the two start planners over tables of shell requests and compares each returned plan, or
 * its absence, with the expected one. What exists on disk is decided by the tests: the Windows
 * planner asks a callback whether the player is there, the desktop planner asks two lookups backed
 * by maps. Play builds most requests that name the player, so both tables exercise the same
 * command line form.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "platform/desktop_start.h"
#include "platform/media_player.h"
#include "platform/windows_start.h"

namespace {

using platform::DesktopStart;
using platform::ShellRequest;
using platform::WindowsStart;

const std::string kPlayer(platform::kMediaPlayer);

ShellRequest Play(const std::string& movie, const std::string& directory) {
  // The movie stands in quotes behind the switch, so "A.avi" gives /play "A.avi"; one row below
  // passes it without quotes and expects the same bare name back.
  return {kPlayer, "/play \"" + movie + "\"", directory, 0};
}

struct WindowsCase {
  const char* name;
  ShellRequest request;
  // The callback's answer; it has no effect in the link row, where no question may be asked.
  bool playerExists;
  std::optional<WindowsStart> expected;
};

TEST(PlanWindowsStart, ThePlayerOrItsMovieInstead) {
  const WindowsCase cases[] = {
      {"link",
       {"http://example.com/", "", "", 0},
       false,
       WindowsStart{"http://example.com/", "", "", 0}},
      {"player present", Play("Film\\A.avi", "D:\\"), true,
       WindowsStart{kPlayer, "/play \"Film\\A.avi\"", "D:\\", 0}},
      {"movie from the program folder", Play("Film\\A.avi", "D:\\"), false,
       WindowsStart{"D:\\Film\\A.avi", "", "D:\\", 0, true}},
      {"folder without its separator", Play("A.avi", "D:\\Disc"), false,
       WindowsStart{"D:\\Disc\\A.avi", "", "D:\\Disc", 0, true}},
      {"movie with a drive", Play("E:\\A.avi", "D:\\"), false,
       WindowsStart{"E:\\A.avi", "", "D:\\", 0, true}},
      {"rooted movie", Play("/A.avi", "D:\\"), false, WindowsStart{"/A.avi", "", "D:\\", 0, true}},
      {"no folder", Play("A.avi", ""), false, WindowsStart{"A.avi", "", "", 0, true}},
      {"player in another letter case",
       {"c:\\program files\\windows media player\\MPLAYER2.EXE", "/play A.avi", "", 5},
       false,
       WindowsStart{"A.avi", "", "", 5, true}},
      {"no movie named", {kPlayer, "A.avi", "D:\\", 0}, false, std::nullopt},
  };
  for (const WindowsCase& c : cases) {
    // Counted afresh for each row, since the check below is for exactly one question or none.
    int asked = 0;
    const std::optional<WindowsStart> start =
        platform::PlanWindowsStart(c.request, [&](const platform::Text& path) {
          ++asked;
          // The path must arrive exactly as requested, so the row in another letter case also
          // proves that the name is not normalised first.
          EXPECT_EQ(path, c.request.file) << c.name;
          return c.playerExists;
        });
    EXPECT_EQ(start, c.expected) << c.name;
    // Only the player's own file is ever looked for.
    EXPECT_EQ(asked, platform::IsMediaPlayer(c.request.file) ? 1 : 0) << c.name;
  }
}

struct DesktopCase {
  const char* name;
  ShellRequest request;
  std::optional<DesktopStart> expected;
};

TEST(PlanDesktopStart, FilesByTheirPathLinksUnchanged) {
  // Keys are spelled as the requests spell them, values as the host does. "-x" is found here and
  // opens by its full path, while "-y" is not and must give no plan, as xdg-open would read it as
  // an option.
  const std::map<std::string, std::string> files = {
      {"Film\\A.avi", "/disc/Film/A.avi"}, {"Kur.exe", "/disc/Kur.exe"}, {"-x", "/disc/-x"}};
  // "Yok\" has no entry, so its row fails although Kur.exe exists. The empty folder has none
  // either, yet those rows expect a plan with an empty folder.
  const std::map<std::string, std::string> folders = {{"./", "."}};
  const auto lookup = [](const std::map<std::string, std::string>& entries) {
    // Holds the map by reference, so both maps must outlive the lookups in disc.
    return [&entries](const platform::Text& path) -> std::optional<std::string> {
      const auto found = entries.find(path);
      if (found == entries.end()) return std::nullopt;
      return found->second;
    };
  };
  const platform::DesktopFiles disc{lookup(files), lookup(folders)};
  const DesktopCase cases[] = {
      {"movie for the player", Play("Film\\A.avi", "./"),
       DesktopStart{{"xdg-open", "/disc/Film/A.avi"}, "."}},
      {"missing movie", Play("Film\\B.avi", "./"), std::nullopt},
      {"no movie named", {kPlayer, "A.avi", "./", 0}, std::nullopt},
      {"file", {"Kur.exe", "", "./", 0}, DesktopStart{{"xdg-open", "/disc/Kur.exe"}, "."}},
      {"link",
       {"http://example.com/\xFD", "", "", 0},
       DesktopStart{{"xdg-open", "http://example.com/\xC4\xB1"}, ""}},
      {"file named like an option", {"-x", "", "", 0}, DesktopStart{{"xdg-open", "/disc/-x"}, ""}},
      {"link taken for an option", {"-y", "", "", 0}, std::nullopt},
      {"missing folder", {"Kur.exe", "", "Yok\\", 0}, std::nullopt},
  };
  for (const DesktopCase& c : cases) {
    EXPECT_EQ(platform::PlanDesktopStart(c.request, disc), c.expected) << c.name;
  }
}

}  // namespace
