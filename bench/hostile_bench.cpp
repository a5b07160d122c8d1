// hostile_bench: what hostile and large discs cost the launcher, against its targets.
//
//   hostile_bench --probe SETUP_PROBE --launcher AUTORUN --cover-maker COVER_MAKER
//                 --sample DISC_DIR --work DIR [options]
//
// Every case is a disc folder in DIR: a copy of the sample disc with a generated Autorun.inf or
// cover, and copies of setup_probe and the launcher beside it. Each run of a case is a child
// process of its own, so its peak RSS (from wait4) is its own, capped in address space and time;
// a child beyond a cap is reported as over limit instead of figures. Runs are interleaved: in
// each round every case runs once, in an order that turns from round to round.
//
//   autorun   Autorun.inf of the sample disc and of 1, 10, 100 and 200 MiB in two flavours:
//             time to the end of set-up and peak RSS, against the sample disc.
//   buttons   1, 100, 1,000 and 10,000 fully keyed buttons, alone and beside 10 MiB of
//             unrelated keys: set-up, the real launcher's first map, first frame, peak RSS.
//   pictures  a cover of frame size against 4000x4000 and 8000x8000 ones: first complete frame,
//             peak RSS, and whether the frame shows the picture's centre.
//
// Exit status: 0 after measuring, whatever the figures; 2 on a usage error or when nothing can
// be measured (a missing program, no display).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "bench/child_process.h"
#include "bench/inf_writer.h"
#include "bench/map_run.h"
#include "bench/map_watcher.h"
#include "bench/probe_run.h"
#include "bench/stats.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using bench::Clock;
using bench::Filler;
using bench::Median;

// 64 bits wide, so that a product such as 4096 * kMiB (4,294,967,296) does not overflow an int.
constexpr std::uint64_t kMiB = 1 << 20;
constexpr int kFailure = 2;
constexpr auto kPaintTime = 300ms;

// Targets.
constexpr double kMemoryPerFileByte = 1.5;
constexpr double kFlatTimePerMiB = 1.5;
// This and the next are ratios to the map time of one button alone. If that is 50 ms, 10,000
// buttons may take 300 ms, and 500 ms beside the unrelated keys.
constexpr double kButtonsMapTarget = 6.0;
constexpr double kButtonsUnrelatedMapTarget = 10.0;
// This and the next are ratios to the frame-sized cover, for the time to the first frame and for
// the peak RSS.
constexpr double kPictureTimeTarget = 3.0;
constexpr double kPictureMemoryTarget = 1.3;

// Ascending order matters: ReportAutorun judges the larger files against the 10 MiB one, which it
// must have met before them.
constexpr int kSizesMiB[] = {1, 10, 100, 200};
constexpr int kButtonCounts[] = {1, 100, 1000, 10000};
constexpr std::uint64_t kUnrelatedBesideButtons = 10 * kMiB;
// Passed to cover_maker as the frame whose view it cuts out, and also the size of the smallest
// cover.
constexpr int kFrameWidth = 240;
constexpr int kFrameHeight = 320;
// MakeCases takes both by index and gives the second the run count of a huge case.
constexpr int kCoverSides[] = {4000, 8000};

// Printed through data() as a C string, which works because the view covers a whole literal with
// its null behind it.
constexpr std::string_view kUsage =
    "usage: hostile_bench --probe SETUP_PROBE --launcher AUTORUN --cover-maker COVER_MAKER\n"
    "                     --sample DISC_DIR --work DIR [options]\n"
    "\n"
    "  --runs N        runs per case (default 5)\n"
    "  --huge-runs N   runs per huge case: 100 MiB and up, 10,000 buttons beside 10 MiB,\n"
    "                  the 8000x8000 cover (default 3)\n"
    "  --quick         3 runs per case, 1 per huge case\n"
    "  --only SECTION  autorun, buttons or pictures; may be repeated (default: all)\n"
    "  --mem-cap MIB   address space a child may take (default 4096)\n"
    "  --timeout S     time a child may take (default 60)\n"
    "\n"
    "Needs $DISPLAY. Generates the discs in DIR, runs every case in its own child process and\n"
    "prints one table per section with figures, ratios and targets (PASS/FAIL).\n";

// Not derived from std::exception: main has a handler of its own for it, the one that adds the
// usage text to the message.
struct UsageError {
  std::string message;
};

enum class Section { kAutorun, kButtons, kPictures };

struct Options {
  fs::path probe, launcher, cover_maker, sample, work;
  int runs = 5;
  int huge_runs = 3;
  // Left empty when no --only is given; Parse then fills in all three.
  std::set<Section> sections;
  // In bytes, although --mem-cap takes MiB.
  std::uint64_t mem_cap = 4096 * kMiB;
  std::chrono::seconds timeout{60};
};

// One disc and what was measured on it. MakeCases fills in the description, RunCase adds the
// results, and the Report functions read both.
struct Case {
  Section section = Section::kAutorun;
  std::string label;
  fs::path disc;
  int runs = 0;
  std::uint64_t file_bytes = 0;  // the Autorun.inf, or the cover for a picture case
  // The autorun section: the flavour and nominal size; none for the sample disc.
  std::optional<Filler> filler;
  // The nominal size, used for labels and to pick out the 10 MiB file; the figures per MiB use
  // file_bytes.
  int size_mib = 0;
  // The buttons section.
  int buttons = 0;
  bool unrelated = false;
  bool keyed = true;
  // The pictures section.
  int cover_side = 0;  // 0 for the frame-sized cover
  // Empty except for a picture case, which is how ProbeArgs knows whether to ask for the centre
  // check.
  fs::path centre_png;

  // One entry per counted run. map_ms is filled for the buttons section only, and may be shorter
  // than the rest when the launcher fails.
  std::vector<double> setup_ms, setup_inner_ms, frame_ms, rss_mib, map_ms;
  // A failure takes the case out of all later rounds. A map_failure only ends the launcher's runs,
  // and the probe goes on.
  std::string failure, map_failure;
  // Overwritten by each counted run, so the table shows the answer of the last one.
  std::optional<bool> centre_shown;
  double centre_difference = 0;
};

Case NewCase(Section section, std::string label, fs::path disc, int runs) {
  Case c;
  c.section = section;
  c.label = std::move(label);
  c.disc = std::move(disc);
  c.runs = runs;
  return c;
}

// Text that stoi cannot read, or a value too large for an int, leaves number one below the least
// and fails the same check as a number that is too small. used finds trailing text: "5x" gives 5
// with one character of two used. An empty value has used equal to its size of 0 and is caught by
// the number alone.
int ParseNumber(std::string_view option, const char* value, int least) {
  if (value == nullptr) throw UsageError{std::string(option) + " needs a number"};
  std::size_t used = 0;
  int number = least - 1;
  try {
    number = std::stoi(value, &used);
  } catch (const std::exception&) {
  }
  if (used != std::string_view(value).size() || number < least) {
    throw UsageError{std::string(option) + ": not a number of at least " + std::to_string(least) +
                     ": " + value};
  }
  return number;
}

// Reads the options from left to right, then checks the result as a whole. A later option wins
// over an earlier one: "--quick --runs 7" gives 7 runs and 1 huge run, "--runs 7 --quick" gives 3
// and 1.
Options Parse(int argc, char* argv[]) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    // Steps i past the value as well. The number options do that themselves, after ParseNumber has
    // ruled out a missing value.
    const auto path = [&] {
      if (value == nullptr) throw UsageError{std::string(arg) + " needs a path"};
      ++i;
      // Children run in their program's own directory, where a relative path would lead somewhere
      // else.
      return fs::absolute(value);
    };
    if (arg == "--probe") {
      options.probe = path();
    } else if (arg == "--launcher") {
      options.launcher = path();
    } else if (arg == "--cover-maker") {
      options.cover_maker = path();
    } else if (arg == "--sample") {
      options.sample = path();
    } else if (arg == "--work") {
      options.work = path();
    } else if (arg == "--runs") {
      options.runs = ParseNumber(arg, value, 1);
      ++i;
    } else if (arg == "--huge-runs") {
      options.huge_runs = ParseNumber(arg, value, 1);
      ++i;
    } else if (arg == "--quick") {
      options.runs = 3;
      options.huge_runs = 1;
    } else if (arg == "--only") {
      // A missing name becomes an empty one, which matches no section and ends in the error below.
      const std::string_view name = value ? value : "";
      ++i;
      if (name == "autorun") {
        options.sections.insert(Section::kAutorun);
      } else if (name == "buttons") {
        options.sections.insert(Section::kButtons);
      } else if (name == "pictures") {
        options.sections.insert(Section::kPictures);
      } else {
        throw UsageError{"--only takes autorun, buttons or pictures"};
      }
    } else if (arg == "--mem-cap") {
      options.mem_cap = static_cast<std::uint64_t>(ParseNumber(arg, value, 256)) * kMiB;
      ++i;
    } else if (arg == "--timeout") {
      options.timeout = std::chrono::seconds(ParseNumber(arg, value, 1));
      ++i;
    } else {
      throw UsageError{"unknown option: " + std::string(arg)};
    }
  }
  for (const auto& [name, file] :
       {std::pair{"--probe", options.probe}, std::pair{"--launcher", options.launcher},
        std::pair{"--cover-maker", options.cover_maker}}) {
    // An option that was not given leaves an empty path, so this one test covers both a forgotten
    // option and a wrong path.
    if (file.empty() || !fs::is_regular_file(file)) {
      throw UsageError{std::string(name) + ": no such program: " + file.string()};
    }
  }
  if (options.sample.empty() || !fs::is_regular_file(options.sample / "Autorun.inf")) {
    throw UsageError{"--sample: no Autorun.inf in " + options.sample.string()};
  }
  // The folder has to exist; MakeDisc creates only what lies below it.
  if (options.work.empty() || !fs::is_directory(options.work)) {
    throw UsageError{"--work: not a folder: " + options.work.string()};
  }
  if (options.sections.empty()) {
    options.sections = {Section::kAutorun, Section::kButtons, Section::kPictures};
  }
  return options;
}

// A hard link takes no extra space, but it cannot cross file systems, for one; the file is then
// copied. A linked program is one file under two names, so writing to it in place on a disc would
// change the original too.
void LinkOrCopy(const fs::path& from, const fs::path& to) {
  std::error_code linked;
  fs::create_hard_link(from, to, linked);
  if (linked) fs::copy_file(from, to);
}

// A copy of the sample disc with the probe and the launcher beside its Autorun.inf; each reads
// the file beside its own program file.
fs::path MakeDisc(const Options& options, const std::string& name) {
  const fs::path disc = options.work / "discs" / name;
  fs::create_directories(disc.parent_path());
  // Without an overwrite option, copy throws on a file that is already there, so each disc needs a
  // name of its own and a work folder without discs of that name from an earlier run.
  fs::copy(options.sample, disc, fs::copy_options::recursive);
  LinkOrCopy(options.probe, disc / "setup_probe");
  LinkOrCopy(options.launcher, disc / "Autorun");
  return disc;
}

// A file that cannot be opened reads as an empty string.
std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Makes the cover and the picture of its centre in one run of cover_maker, in a child without a
// memory cap. The centre is what the probe later compares the painted frame with.
void MakeCover(const Options& options, const fs::path& jpeg, const fs::path& centre, int width,
               int height) {
  const std::vector<std::string> argv{
      options.cover_maker.string(), jpeg.string(),          centre.string(),
      std::to_string(width),        std::to_string(height), std::to_string(kFrameWidth),
      std::to_string(kFrameHeight)};
  bench::ChildProcess maker(argv);
  // A deadline that is never reached: this waits for as long as the program takes.
  maker.WaitForExit(Clock::time_point::max());
  // The raw wait status is 0 only for exit status 0, so a death by signal is caught here too.
  if (maker.Status() != 0) throw std::runtime_error("cover_maker failed for " + jpeg.string());
}

// For example "1 button", "1000 buttons + 10 MiB" and "10000 buttons, no keys".
std::string ButtonsLabel(int count, bool unrelated, bool keyed) {
  return std::to_string(count) + (count == 1 ? " button" : " buttons") +
         (unrelated ? " + 10 MiB" : "") + (keyed ? "" : ", no keys");
}

// Generates every disc of the chosen sections before anything is timed. The cases are returned in
// the order of the table rows, and RunAll uses the first for its warm-up. A disc that cannot be
// made throws and ends the whole program, unlike a failing run, which costs only its own case.
std::vector<Case> MakeCases(const Options& options) {
  std::vector<Case> cases;
  const std::string sample_text = ReadAll(options.sample / "Autorun.inf");
  const auto sample = bench::ParseSections(sample_text);
  const auto started = Clock::now();
  std::fprintf(stderr, "hostile_bench: generating the discs in %s\n", options.work.c_str());

  if (options.sections.contains(Section::kAutorun)) {
    // Its filler stays unset, and that is how ReportAutorun finds the case all others are compared
    // with.
    Case base =
        NewCase(Section::kAutorun, "sample disc", MakeDisc(options, "sample"), options.runs);
    base.file_bytes = sample_text.size();
    cases.push_back(base);
    for (const Filler filler : {Filler::kDistinctKeys, Filler::kRepeatedLines}) {
      for (const int mib : kSizesMiB) {
        const std::string name =
            std::string(filler == Filler::kDistinctKeys ? "distinct-" : "repeated-") +
            std::to_string(mib) + "MiB";
        Case c =
            NewCase(Section::kAutorun,
                    std::string(bench::FillerName(filler)) + ", " + std::to_string(mib) + " MiB",
                    MakeDisc(options, name), mib >= 100 ? options.huge_runs : options.runs);
        c.filler = filler;
        c.size_mib = mib;
        // Replaces the Autorun.inf that MakeDisc copied from the sample. The size returned, not
        // the nominal one, is what the figures per MiB are divided by.
        c.file_bytes = bench::WriteSizedInf(c.disc / "Autorun.inf", sample, filler, mib * kMiB);
        cases.push_back(c);
      }
    }
  }
  if (options.sections.contains(Section::kButtons)) {
    // disc is the folder's name and has to differ from call to call, because MakeDisc does not
    // overwrite.
    const auto add = [&](int count, bool unrelated, bool keyed, const std::string& disc, int runs) {
      Case c = NewCase(Section::kButtons, ButtonsLabel(count, unrelated, keyed),
                       MakeDisc(options, disc), runs);
      c.buttons = count;
      c.unrelated = unrelated;
      c.keyed = keyed;
      c.file_bytes = bench::WriteButtonsInf(c.disc / "Autorun.inf", sample, count, keyed,
                                            unrelated ? kUnrelatedBesideButtons : 0);
      cases.push_back(c);
    };
    for (const bool unrelated : {false, true}) {
      for (const int count : kButtonCounts) {
        add(count, unrelated, true,
            "buttons-" + std::to_string(count) + (unrelated ? "-10MiB" : ""),
            count == 10000 && unrelated ? options.huge_runs : options.runs);
      }
    }
    // The widgets' own share: as many buttons, every one on its defaults.
    add(10000, false, false, "buttons-10000-unkeyed", options.runs);
  }
  if (options.sections.contains(Section::kPictures)) {
    // 0 stands for a cover of exactly the frame's size, the base for the two large ones.
    for (const int side : {0, kCoverSides[0], kCoverSides[1]}) {
      const std::string size =
          side == 0 ? std::to_string(kFrameWidth) + "x" + std::to_string(kFrameHeight)
                    : std::to_string(side) + "x" + std::to_string(side);
      Case c = NewCase(Section::kPictures, size, MakeDisc(options, "cover-" + size),
                       side == kCoverSides[1] ? options.huge_runs : options.runs);
      c.cover_side = side;
      c.centre_png = options.work / ("centre-" + size + ".png");
      const fs::path jpeg = c.disc / "Kapak.jpg";
      // With the sample's own cover gone, the size taken below can only be that of the file
      // cover_maker wrote; if there is none, file_size throws.
      fs::remove(jpeg);
      MakeCover(options, jpeg, c.centre_png, side ? side : kFrameWidth, side ? side : kFrameHeight);
      c.file_bytes = fs::file_size(jpeg);
      cases.push_back(c);
    }
  }
  std::fprintf(stderr, "hostile_bench: generated %zu discs in %.1f s\n", cases.size(),
               bench::Milliseconds(Clock::now() - started) / 1000);
  return cases;
}

// The probe reads the Autorun.inf beside its own program file, so the path in argv[0] is what
// selects the disc.
std::vector<std::string> ProbeArgs(const Case& c) {
  std::vector<std::string> argv{(c.disc / "setup_probe").string()};
  if (!c.centre_png.empty()) {
    argv.push_back("--expect-centre");
    argv.push_back(c.centre_png.string());
  }
  return argv;
}

// One run of one case: the probe first, then the real launcher when it is a buttons case. With
// keep false the figures are dropped, but a failure is still noted in c. The watcher must be set
// before a buttons case gets here.
void RunCase(const Options& options, std::optional<bench::MapWatcher>& watcher, Case& c,
             bool keep) {
  const bench::ProbeRun probe =
      bench::RunProbe(ProbeArgs(c), c.disc / "probe.log", {options.mem_cap, options.timeout});
  // Without the probe's figures the case is over: the launcher is not tried, and RunAll leaves the
  // case out from now on.
  if (!probe.figures) {
    c.failure = probe.failure;
    std::fprintf(stderr, "hostile_bench: %s: %s\n", c.label.c_str(), c.failure.c_str());
    return;
  }
  if (keep) {
    const auto& f = *probe.figures;
    c.setup_ms.push_back(f.setup_ms);
    c.setup_inner_ms.push_back(f.setup_inner_ms);
    c.frame_ms.push_back(f.frame_ms);
    c.rss_mib.push_back(f.peak_rss_kib / 1024.0);
    c.centre_shown = f.centre_shown;
    c.centre_difference = f.centre_difference;
  }
  // Only the buttons table has map times, and the watcher exists only when that section was
  // chosen.
  if (c.section != Section::kButtons || !c.map_failure.empty()) return;
  const bench::MapRun map = bench::TimeFirstMap(
      *watcher, {(c.disc / "Autorun").string()},
      {options.mem_cap, (c.disc / "autorun.log").string()}, {options.timeout, kPaintTime});
  if (!map.map_ms) {
    // The table gets a short text for a time-out, stderr the full one.
    c.map_failure = map.timed_out ? "over limit (time)" : map.failure;
    std::fprintf(stderr, "hostile_bench: %s: %s\n", c.label.c_str(), map.failure.c_str());
  } else if (keep) {
    c.map_ms.push_back(*map.map_ms);
  }
}

// Runs the cases round by round instead of finishing one before the next, so that a slow spell of
// the machine is spread over many cases rather than falling on all the runs of one.
void RunAll(const Options& options, std::vector<Case>& cases) {
  std::optional<bench::MapWatcher> watcher;
  if (options.sections.contains(Section::kButtons)) watcher.emplace();

  // One uncounted run of the first case brings the programs and libraries into the page cache.
  if (!cases.empty()) {
    // The warm-up works on a copy, so neither its figures nor a failure reach the real case.
    Case warmup = cases.front();
    RunCase(options, watcher, warmup, false);
  }
  int rounds = 0;
  for (const auto& c : cases) rounds = std::max(rounds, c.runs);
  for (int round = 0; round < rounds; ++round) {
    std::vector<Case*> due;
    for (auto& c : cases) {
      // A case with 3 runs is due in rounds 0, 1 and 2, and then drops out while others go on to
      // their fifth.
      if (c.runs > round && c.failure.empty()) due.push_back(&c);
    }
    // A case that is no longer due never becomes due again, so an empty round ends the loop. The
    // remainder below also needs a list that is not empty.
    if (due.empty()) break;
    // With 9 cases due, round 0 starts at the first, round 1 at index 7, round 2 at 14 % 9 = 5 and
    // round 3 at 21 % 9 = 3.
    std::rotate(due.begin(), due.begin() + (round * 7) % due.size(), due.end());
    std::fprintf(stderr, "hostile_bench: round %d of %d, %zu cases\n", round + 1, rounds,
                 due.size());
    for (Case* c : due) RunCase(options, watcher, *c, true);
  }
}

// Formatting.

std::string Fixed(double value, int decimals = 1) {
  char text[32];
  // A number longer than 31 characters is cut, not written past the buffer.
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// 9,999 bytes give "9999 B", 10,240 give "10.0 KiB" and 1,572,864 give "1.5 MiB".
std::string Bytes(std::uint64_t bytes) {
  if (bytes < 10 * 1024) return std::to_string(bytes) + " B";
  if (bytes < kMiB) return Fixed(bytes / 1024.0) + " KiB";
  return Fixed(static_cast<double>(bytes) / kMiB) + " MiB";
}

const char* Verdict(bool pass) { return pass ? "PASS" : "FAIL"; }

// The target is printed with one decimal below 10 and with none from 10 up, but the comparison
// uses the unrounded value: 6.04 against 6.0 gives "<= 6.0x FAIL" although the ratio may be shown
// as 6.0.
std::string Target(double value, double target, const char* unit = "x") {
  return "<= " + Fixed(target, target < 10 ? 1 : 0) + unit + " " + Verdict(value <= target);
}

std::string Runs(const Case& c) {
  return std::to_string(c.setup_ms.size()) + "/" + std::to_string(c.runs);
}

// One table line. A negative width aligns the cell to the left, a positive one to the right, and 0
// leaves the text as it is: {5, "3/5"} gives two blanks and then 3/5. A text wider than its column
// is kept whole and pushes the rest of the line to the right. Widths are counted in bytes.
void Row(const std::vector<std::pair<int, std::string>>& cells) {
  std::string line;
  for (const auto& [width, text] : cells) {
    const std::size_t w = static_cast<std::size_t>(std::abs(width));
    const std::string padding(text.size() < w ? w - text.size() : 0, ' ');
    line += width < 0 ? text + padding : padding + text;
    line += "  ";
  }
  while (!line.empty() && line.back() == ' ') line.pop_back();
  std::printf("%s\n", line.c_str());
}

// A case without figures: its label, then why, and FAIL when it has a target.
void FailedRow(int label_width, const Case& c, bool has_target) {
  Row({{-label_width, c.label}, {0, c.failure + (has_target ? "   FAIL" : "")}});
}

// Text in lines of at most 100 characters, each after three blanks.
void PrintWrapped(std::string_view text) {
  constexpr std::size_t kTextWidth = 97;
  std::string line;
  std::istringstream words{std::string(text)};
  for (std::string word; words >> word;) {
    // The 1 is the blank before the word. An empty line takes a word of any length, so a very long
    // one gets a line to itself instead of looping.
    if (!line.empty() && line.size() + 1 + word.size() > kTextWidth) {
      std::printf("   %s\n", line.c_str());
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
  }
  if (!line.empty()) std::printf("   %s\n", line.c_str());
}

// The first case of the section that the predicate accepts, or null, as when the section was not
// chosen. The pointer leads into the vector, which must not change while it is in use.
const Case* Find(const std::vector<Case>& cases, Section section, auto&& matches) {
  for (const auto& c : cases) {
    if (c.section == section && matches(c)) return &c;
  }
  return nullptr;
}

// Has to hold before a Median is taken of a case's probe figures. A case that failed after some
// good runs does not count as measured either, so it gets a row with the reason instead of
// figures.
bool Measured(const Case* c) { return c && c->failure.empty() && !c->setup_ms.empty(); }

// Prints a row for each file and, below the table, a verdict for each flavour on whether the time
// grows in step with the size. The sample disc is the base for both; without it the section was
// not run and nothing is printed.
void ReportAutorun(const std::vector<Case>& cases) {
  const Case* sample = Find(cases, Section::kAutorun, [](const Case& c) { return !c.filler; });
  if (!sample) return;
  std::printf("\n1. Autorun.inf size: time to the end of set-up and peak memory\n\n");
  PrintWrapped("sample disc: the sample's own Autorun.inf (" + Bytes(sample->file_bytes) + ").");
  for (const Filler filler : {Filler::kDistinctKeys, Filler::kRepeatedLines}) {
    PrintWrapped(std::string(bench::FillerName(filler)) + ": " + bench::DescribeSizedInf(filler) +
                 ".");
  }
  PrintWrapped(
      "set-up: fork to the end of FormCreate, in setup_probe. CreateMainForm: the same set-up "
      "timed inside the probe, without the program's start. ms/MiB: CreateMainForm above the "
      "sample's, per MiB of file. +RSS: peak RSS above the sample's; target at most " +
      Fixed(kMemoryPerFileByte) + "x the file size. xsample: against the sample disc.");
  std::printf("\n");
  constexpr int kLabel = 32;
  Row({{-kLabel, "file"},
       {9, "size"},
       {5, "runs"},
       {10, "set-up ms"},
       {8, "xsample"},
       {14, "CreateMainForm"},
       {8, "ms/MiB"},
       {8, "RSS MiB"},
       {8, "xsample"},
       {9, "+RSS MiB"},
       {0, "target"}});
  // Every other row is set against the sample, so the table ends here when the sample has no
  // figures.
  if (!Measured(sample)) {
    FailedRow(kLabel, *sample, false);
    return;
  }
  const double base_setup = Median(sample->setup_ms);
  const double base_inner = Median(sample->setup_inner_ms);
  const double base_rss = Median(sample->rss_mib);
  Row({{-kLabel, sample->label},
       {9, Bytes(sample->file_bytes)},
       {5, Runs(*sample)},
       {10, Fixed(base_setup)},
       {8, "1.00"},
       {14, Fixed(base_inner)},
       {8, "-"},
       {8, Fixed(base_rss)},
       {8, "1.00"},
       {9, "-"}});

  // Gathered while the rows are printed, shown after the table.
  std::vector<std::string> flatness;
  for (const Filler filler : {Filler::kDistinctKeys, Filler::kRepeatedLines}) {
    // Stays unset when the 10 MiB file could not be measured. The larger files then have nothing
    // to be judged against, and the verdict is FAIL.
    std::optional<double> at10;
    std::string growths;
    bool flat = true;
    for (const auto& c : cases) {
      // An unset filler differs from both flavours, so this passes over the sample disc too.
      if (c.section != Section::kAutorun || c.filler != filler) continue;
      if (!Measured(&c)) {
        FailedRow(kLabel, c, true);
        // The 1 MiB file has no part in the verdict on growth, so only a missing figure from 10
        // MiB up spoils it.
        if (c.size_mib >= 10) {
          flat = false;
          growths += ", " + std::to_string(c.size_mib) + " MiB: no figures";
        }
        continue;
      }
      const double mib = static_cast<double>(c.file_bytes) / kMiB;
      // The sample's time is taken off first, so that only the cost of the added bytes is spread
      // over the size: 25 ms against 5 ms for a 10 MiB file is 2.0 ms/MiB.
      const double per_mib = (Median(c.setup_inner_ms) - base_inner) / mib;
      // Judged against 1.5 bytes of memory for each byte of file, so a 100 MiB file may add 150
      // MiB.
      const double above = Median(c.rss_mib) - base_rss;
      Row({{-kLabel, c.label},
           {9, Bytes(c.file_bytes)},
           {5, Runs(c)},
           {10, Fixed(Median(c.setup_ms))},
           {8, Fixed(Median(c.setup_ms) / base_setup, 2)},
           {14, Fixed(Median(c.setup_inner_ms))},
           {8, Fixed(per_mib, 2)},
           {8, Fixed(Median(c.rss_mib))},
           {8, Fixed(Median(c.rss_mib) / base_rss, 2)},
           {9, Fixed(above)},
           {0, Target(above, kMemoryPerFileByte * mib, " MiB")}});
      if (c.size_mib == 10) at10 = per_mib;
      if (c.size_mib > 10 && at10) {
        // The floor keeps the divisor above zero: with noise between runs, a fast 10 MiB run can
        // come out no slower than the sample. As an example, 2.0 ms/MiB at 10 MiB and 2.6 at 100
        // MiB is a growth of 1.30x, within the limit.
        const double growth = per_mib / std::max(*at10, 1e-6);
        flat = flat && growth <= kFlatTimePerMiB;
        growths += ", " + std::to_string(c.size_mib) + " MiB " + Fixed(growth, 2) + "x";
      }
    }
    // flat alone would still be true if no growth had been worked out, hence the second condition.
    // substr(2) drops the comma and blank in front of the first entry.
    flatness.push_back(std::string(bench::FillerName(filler)) + ": " +
                       Verdict(flat && at10.has_value()) +
                       (growths.empty() ? "" : " (" + growths.substr(2) + ")"));
  }
  std::printf("\n");
  PrintWrapped("Set-up time linear in the file size: ms/MiB at 100 and 200 MiB at most " +
               Fixed(kFlatTimePerMiB) +
               "x the one at 10 MiB. The 1 MiB figure is for information: a fast reader "
               "spends there no more than the noise between runs.");
  for (const auto& line : flatness) PrintWrapped(line);
}

// One row per case, each with the probe's figures and the launcher's map time. Only the map time
// has a target, as a ratio to the case of one button without unrelated keys.
void ReportButtons(const std::vector<Case>& cases) {
  const Case* one =
      Find(cases, Section::kButtons, [](const Case& c) { return c.buttons == 1 && !c.unrelated; });
  if (!one) return;
  std::printf("\n2. Buttons: set-up, first map and first frame\n\n");
  PrintWrapped(
      "The sample's Autorun.inf with [Window] Buttons=N and every button keyed (FileNN and "
      "NameNN in [Movie], XPosNN and YPosNN in [Buttons]), alone and beside 10 MiB of distinct "
      "unrelated keys: 90% in unrelated sections before the sample's, 5% each at the top of "
      "[Movie] and [Buttons]. \"no keys\": as many buttons on their defaults, all in one place: "
      "what the widgets alone cost.");
  PrintWrapped(
      "set-up: fork to the end of FormCreate, in setup_probe. map: fork to the first MapNotify "
      "of the real launcher's window. frame: fork to the first complete frame, in setup_probe. "
      "x1: map against 1 button alone. Targets: 10,000 buttons map within " +
      Fixed(kButtonsMapTarget, 0) + "x, beside 10 MiB within " +
      Fixed(kButtonsUnrelatedMapTarget, 0) + "x.");
  std::printf("\n");
  constexpr int kLabel = 24;
  Row({{-kLabel, "case"},
       {9, "file"},
       {5, "runs"},
       {10, "set-up ms"},
       {9, "map ms"},
       {6, "x1"},
       {10, "frame ms"},
       {8, "RSS MiB"},
       {0, "target"}});
  // The base needs a map time as well, since the launcher can fail where the probe succeeded.
  const bool have_base = Measured(one) && !one->map_ms.empty();
  for (const auto& c : cases) {
    if (c.section != Section::kButtons) continue;
    // The other counts, and the buttons without keys, are there for comparison and get an empty
    // target cell.
    const bool has_target = c.buttons == 10000 && c.keyed;
    if (!Measured(&c)) {
      FailedRow(kLabel, c, has_target);
      continue;
    }
    // These start out as the row of a case without map times: the reason or a dash, no ratio, and
    // FAIL where there is a target. Each is replaced once there are figures for it.
    std::string map = c.map_failure.empty() ? "-" : c.map_failure;
    std::string ratio = "-";
    std::string target = has_target ? "FAIL" : "";
    if (!c.map_ms.empty()) {
      map = Fixed(Median(c.map_ms));
      if (have_base) {
        // 240 ms against 60 ms for one button is 4.00, which passes at 6.0.
        const double x = Median(c.map_ms) / Median(one->map_ms);
        ratio = Fixed(x, 2);
        if (has_target) {
          target = Target(x, c.unrelated ? kButtonsUnrelatedMapTarget : kButtonsMapTarget);
        }
      }
    }
    Row({{-kLabel, c.label},
         {9, Bytes(c.file_bytes)},
         {5, Runs(c)},
         {10, Fixed(Median(c.setup_ms))},
         {9, map},
         {6, ratio},
         {10, Fixed(Median(c.frame_ms))},
         {8, Fixed(Median(c.rss_mib))},
         {0, target}});
  }
}

// Compares the two large covers with the frame-sized one in time and in memory. A large cover
// passes on time only if the probe did not find the centre missing from the frame.
void ReportPictures(const std::vector<Case>& cases) {
  const Case* frame =
      Find(cases, Section::kPictures, [](const Case& c) { return c.cover_side == 0; });
  if (!frame) return;
  std::printf("\n3. Pictures: first complete frame with a large cover\n\n");
  PrintWrapped("The sample disc with its " + std::to_string(kFrameWidth) + "x" +
               std::to_string(kFrameHeight) +
               " cover frame showing a JPEG of frame size or larger (smooth waves and a grid "
               "every 100 pixels).");
  PrintWrapped(
      "frame: fork to the first complete frame, the window shown and painted with the cover "
      "decoded, in setup_probe. centre shown: the painted cover grabbed from the screen against "
      "the centre of the picture as the frame should show it (mean difference per channel, 0 to "
      "255). x: against the frame-sized cover. Targets: at most " +
      Fixed(kPictureTimeTarget, 0) + "x the time and " + Fixed(kPictureMemoryTarget) +
      "x the peak RSS.");
  std::printf("\n");
  constexpr int kLabel = 10;
  Row({{-kLabel, "cover"},
       {9, "file"},
       {5, "runs"},
       {9, "frame ms"},
       {6, "x"},
       {16, "target"},
       {8, "RSS MiB"},
       {6, "x"},
       {11, "target"},
       {0, "centre shown"}});
  const bool have_base = Measured(frame);
  for (const auto& c : cases) {
    if (c.section != Section::kPictures) continue;
    // An address comparison is enough, as frame points into this same vector. The base row has no
    // target, being the one the others are measured by.
    const bool has_target = &c != frame;
    if (!Measured(&c)) {
      FailedRow(kLabel, c, has_target);
      continue;
    }
    std::string time_ratio = "-", time_target, rss_ratio = "-", rss_target;
    if (has_target) {
      // The verdict stays FAIL when the base has no figures, because no ratio can then be formed.
      time_target = rss_target = "FAIL";
      if (have_base) {
        const double t = Median(c.frame_ms) / Median(frame->frame_ms);
        const double m = Median(c.rss_mib) / Median(frame->rss_mib);
        time_ratio = Fixed(t, 2);
        rss_ratio = Fixed(m, 2);
        // A frame without the picture's centre is not the complete frame the target is for.
        time_target = c.centre_shown == false ? "FAIL (no centre)" : Target(t, kPictureTimeTarget);
        rss_target = Target(m, kPictureMemoryTarget);
      }
    }
    // An unset answer prints as a dash. Compared with false above it does not count as a no, so
    // the time alone decides there.
    const std::string centre = !c.centre_shown ? "-"
                                               : std::string(*c.centre_shown ? "yes" : "no") +
                                                     " (" + Fixed(c.centre_difference, 2) + ")";
    Row({{-kLabel, c.label},
         {9, Bytes(c.file_bytes)},
         {5, Runs(c)},
         {9, Fixed(Median(c.frame_ms))},
         {6, time_ratio},
         {16, time_target},
         {8, Fixed(Median(c.rss_mib))},
         {6, rss_ratio},
         {11, rss_target},
         {0, centre}});
  }
}

}  // namespace

int main(int argc, char* argv[]) {
  // Looked for before anything is parsed, so that help works in any position and without the
  // required options.
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage.data(), stdout);
      return 0;
    }
  }
  try {
    const Options options = Parse(argc, argv);
    std::vector<Case> cases = MakeCases(options);
    RunAll(options, cases);
    // The report goes to stdout only after all runs are done. Progress and failures go to stderr,
    // so redirecting stdout keeps just the tables.
    std::printf(
        "hostile_bench: runs per case %d, per huge case %d, interleaved; each run a child of its\n"
        "own, capped at %llu MiB of address space and %lld s (beyond a cap: over limit)\n",
        options.runs, options.huge_runs, static_cast<unsigned long long>(options.mem_cap / kMiB),
        static_cast<long long>(options.timeout.count()));
    ReportAutorun(cases);
    ReportButtons(cases);
    ReportPictures(cases);
    return 0;
  } catch (const UsageError& error) {
    std::fprintf(stderr, "hostile_bench: %s\n\n%s", error.message.c_str(), kUsage.data());
  } catch (const std::exception& error) {
    std::fprintf(stderr, "hostile_bench: %s\n", error.what());
  }
  // Both handlers above end here, after their message.
  return kFailure;
}
