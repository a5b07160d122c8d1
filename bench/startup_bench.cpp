// startup_bench: compares how fast two X11 programs show their first window and how much memory
// they use, e.g. the disc launcher (A) against a bare window that draws a line of text (B).
//
//   startup_bench [--runs N] [--warmup N] [--wine] -- PROGRAM_A [ARGS...] -- PROGRAM_B [ARGS...]
//
// Each program is started N times (default 30), A and B taking turns and alternating which goes
// first in a round, after N warm-up starts each (default 1) that are not counted. A program runs
// with its own directory as current directory, so the launcher is given as <disc>/Autorun. One
// start is timed from just before fork to the first MapNotify of a new top-level window on the
// root of $DISPLAY (map), and to the moment the X DAMAGE extension has reported every pixel of
// that window drawn since (frame); the program then runs 300 ms more, gets SIGTERM, and its peak
// RSS is taken from wait4(). Prints min, median and max per program and figure, and the ratios of
// the medians A/B against their targets. --wine counts windows that bypass the window manager, as
// Wine's are when it draws their frames itself, and takes the targets for Windows under Wine.
//
// Exit status: 0 after measuring, whatever the figures; 2 on a usage error, when the display
// cannot be opened, or when a program does not map a window within 10 s or draw it whole in 10 s
// more.
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bench/map_run.h"
#include "bench/map_watcher.h"
#include "bench/stats.h"

namespace {

using namespace std::chrono_literals;
using bench::Max;
using bench::Median;
using bench::Min;

constexpr auto kMapTimeout = 10s;
constexpr auto kPaintTime = 300ms;
constexpr int kFailure = 2;

struct Targets {
  double frame;
  double map;
  double memory;
};
constexpr Targets kLinuxTargets{1.10, 1.10, 1.2};
constexpr Targets kWineTargets{1.20, 1.15, 1.2};

constexpr std::string_view kUsage =
    "usage: startup_bench [--runs N] [--warmup N] [--wine] -- PROGRAM_A [ARGS...] -- PROGRAM_B "
    "[ARGS...]\n"
    "\n"
    "Starts A and B in turn on $DISPLAY, N times each (default 30) after N warm-up starts each\n"
    "(default 1), each in its own directory. Times fork to the first top-level MapNotify and to\n"
    "the first complete frame (every pixel of that window drawn, by X DAMAGE), lets the program\n"
    "run 300 ms, stops it with SIGTERM and reads its peak RSS. Prints min/median/max and the A/B\n"
    "ratios of the medians (targets: frame <= 1.10, map <= 1.10, memory <= 1.2; with --wine,\n"
    "which counts override-redirect windows too, frame <= 1.20, map <= 1.15).\n"
    "Exit status 0 after measuring, 2 on usage errors or when a program maps no window in 10 s\n"
    "or does not draw it whole in 10 s more.\n";

struct UsageError {
  std::string message;
};

// Any failure that leaves nothing to measure; reported with exit status 2.
struct RunError {
  std::string message;
};

struct Program {
  std::vector<std::string> argv;
  std::vector<double> frame_ms;
  std::vector<double> map_ms;
  std::vector<double> rss_mib;

  std::string Name() const { return std::filesystem::path(argv.front()).filename().string(); }
};

struct Options {
  int runs = 30;
  int warmup = 1;
  bool wine = false;
  Program a;
  Program b;
};

int ParseCount(std::string_view option, const char* value) {
  if (value == nullptr) throw UsageError{std::string(option) + " needs a number"};
  std::size_t used = 0;
  int count = -1;
  try {
    count = std::stoi(value, &used);
  } catch (const std::exception&) {
  }
  if (used != std::string_view(value).size() || count < 0) {
    throw UsageError{std::string(option) + ": not a count: " + value};
  }
  return count;
}

std::vector<std::string> ProgramArgs(std::vector<std::string> argv) {
  if (argv.empty()) throw UsageError{"a program is missing after --"};
  const std::filesystem::path program = std::filesystem::absolute(argv.front());
  if (!std::filesystem::is_regular_file(program)) {
    throw UsageError{"no such program: " + argv.front()};
  }
  argv.front() = program.string();
  return argv;
}

Options Parse(int argc, char* argv[]) {
  Options options;
  int i = 1;
  for (; i < argc && std::string_view(argv[i]) != "--"; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--runs") {
      options.runs = ParseCount(arg, argv[++i]);
    } else if (arg == "--warmup") {
      options.warmup = ParseCount(arg, argv[++i]);
    } else if (arg == "--wine") {
      options.wine = true;
    } else {
      throw UsageError{"unknown option: " + std::string(arg)};
    }
  }
  if (options.runs == 0) throw UsageError{"--runs must be at least 1"};

  std::vector<std::vector<std::string>> programs;
  for (; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--") {
      programs.emplace_back();
    } else {
      programs.back().emplace_back(argv[i]);
    }
  }
  if (programs.size() != 2) throw UsageError{"expected two programs, each after --"};
  options.a.argv = ProgramArgs(programs[0]);
  options.b.argv = ProgramArgs(programs[1]);
  return options;
}

// One start of the program; the figures are kept unless this is a warm-up.
void RunOnce(bench::MapWatcher& watcher, Program& program, bool keep) {
  const bench::MapRun run =
      bench::TimeFirstMap(watcher, program.argv, {}, {kMapTimeout, kPaintTime});
  if (!run.map_ms) throw RunError{run.failure};
  if (!run.frame_ms) throw RunError{program.Name() + " did not draw its window whole"};
  if (keep) {
    program.frame_ms.push_back(*run.frame_ms);
    program.map_ms.push_back(*run.map_ms);
    program.rss_mib.push_back(run.peak_rss_kib / 1024.0);
  }
}

void PrintFigure(const char* what, const char* unit, const std::vector<double>& a,
                 const std::vector<double>& b, double target) {
  const double ratio = Median(a) / Median(b);
  std::printf("%-7s A %7.1f %7.1f %7.1f   B %7.1f %7.1f %7.1f  %-3s  A/B %5.2f  <= %.2f  %s\n",
              what, Min(a), Median(a), Max(a), Min(b), Median(b), Max(b), unit, ratio, target,
              ratio <= target ? "PASS" : "OVER");
}

void Report(const Options& options) {
  const Targets& targets = options.wine ? kWineTargets : kLinuxTargets;
  std::printf("startup_bench: A %s, B %s; %d rounds, alternating, after %d warm-up round(s)\n\n",
              options.a.Name().c_str(), options.b.Name().c_str(), options.runs, options.warmup);
  std::printf("%-9s %23s   %23s       %s\n", "", "A min / median / max", "B min / median / max",
              "ratio of medians, target");
  PrintFigure("frame", "ms", options.a.frame_ms, options.b.frame_ms, targets.frame);
  PrintFigure("map", "ms", options.a.map_ms, options.b.map_ms, targets.map);
  PrintFigure("memory", "MiB", options.a.rss_mib, options.b.rss_mib, targets.memory);
  // Round by round, as the machine's load changes over a run.
  std::vector<double> rounds;
  for (std::size_t i = 0; i < options.a.frame_ms.size(); ++i) {
    rounds.push_back(options.a.frame_ms[i] / options.b.frame_ms[i]);
  }
  std::printf("\nframe A/B per round: min %.2f, median %.2f, max %.2f\n", Min(rounds),
              Median(rounds), Max(rounds));
}

}  // namespace

int main(int argc, char* argv[]) {
  for (int i = 1; i < argc && std::string_view(argv[i]) != "--"; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage.data(), stdout);
      return 0;
    }
  }
  try {
    Options options = Parse(argc, argv);
    bench::MapWatcher watcher(options.wine);
    for (int round = 0; round < options.warmup + options.runs; ++round) {
      const bool keep = round >= options.warmup;
      Program& first = round % 2 ? options.b : options.a;
      Program& second = round % 2 ? options.a : options.b;
      RunOnce(watcher, first, keep);
      RunOnce(watcher, second, keep);
    }
    Report(options);
    return 0;
  } catch (const UsageError& error) {
    std::fprintf(stderr, "startup_bench: %s\n\n%s", error.message.c_str(), kUsage.data());
  } catch (const RunError& error) {
    std::fprintf(stderr, "startup_bench: %s\n", error.message.c_str());
  } catch (const std::exception& error) {
    std::fprintf(stderr, "startup_bench: %s\n", error.what());
  }
  return kFailure;
}
