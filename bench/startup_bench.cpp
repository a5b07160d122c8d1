// startup_bench: compares how fast two X11 programs show their first window and how much memory
// they use, e.g. the disc launcher (A) against a bare Qt window (B).
//
//   startup_bench [--runs N] [--warmup N] -- PROGRAM_A [ARGS...] -- PROGRAM_B [ARGS...]
//
// Each program is started N times (default 20), A and B taking turns and alternating which goes
// first in a round, after N warm-up starts each (default 1) that are not counted. A program runs
// with its own directory as current directory, so the launcher is given as <disc>/Autorun. One
// start is timed from just before fork to the first MapNotify of a new top-level window on the
// root of $DISPLAY; the program then runs 300 ms more so it paints, gets SIGTERM, and its peak
// RSS is taken from wait4(). Prints median and minimum start time and median peak RSS per
// program, and the A/B ratios against their targets.
//
// Exit status: 0 after measuring, whatever the figures; 2 on a usage error, when the display
// cannot be opened, or when a program does not map a window within 10 s.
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
using bench::Median;
using bench::Min;

constexpr auto kMapTimeout = 10s;
constexpr auto kPaintTime = 300ms;
constexpr double kStartTarget = 1.25;
constexpr double kMemoryTarget = 1.2;
constexpr int kFailure = 2;

constexpr std::string_view kUsage =
    "usage: startup_bench [--runs N] [--warmup N] -- PROGRAM_A [ARGS...] -- PROGRAM_B [ARGS...]\n"
    "\n"
    "Starts A and B in turn on $DISPLAY, N times each (default 20) after N warm-up starts each\n"
    "(default 1), each in its own directory. Times fork to first top-level MapNotify, lets the\n"
    "program run 300 ms, stops it with SIGTERM and reads its peak RSS. Prints median and min\n"
    "start time, median peak RSS and the A/B ratios (targets: start <= 1.25, memory <= 1.2).\n"
    "Exit status 0 after measuring, 2 on usage errors or when a program maps no window in 10 s.\n";

struct UsageError {
  std::string message;
};

// Any failure that leaves nothing to measure; reported with exit status 2.
struct RunError {
  std::string message;
};

struct Program {
  std::vector<std::string> argv;
  std::vector<double> start_ms;
  std::vector<double> rss_mib;

  std::string Name() const { return std::filesystem::path(argv.front()).filename().string(); }
};

struct Options {
  int runs = 20;
  int warmup = 1;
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
  if (keep) {
    program.start_ms.push_back(*run.map_ms);
    program.rss_mib.push_back(run.peak_rss_kib / 1024.0);
  }
}

void PrintRatio(const char* what, double a, double b, double target) {
  const double ratio = a / b;
  std::printf("A/B %-15s %6.3f   target <= %.2f   %s\n", what, ratio, target,
              ratio <= target ? "PASS" : "OVER");
}

void Report(const Options& options) {
  std::printf("startup_bench: %d runs each, interleaved, after %d warm-up start(s) each\n\n",
              options.runs, options.warmup);
  std::printf("    %-20s %14s %14s %18s\n", "program", "start median", "start min",
              "peak RSS median");
  for (const auto& [label, program] : {std::pair{"A", &options.a}, std::pair{"B", &options.b}}) {
    std::printf("%s   %-20s %11.1f ms %11.1f ms %14.1f MiB\n", label, program->Name().c_str(),
                Median(program->start_ms), Min(program->start_ms), Median(program->rss_mib));
  }
  std::printf("\n");
  PrintRatio("start (median)", Median(options.a.start_ms), Median(options.b.start_ms),
             kStartTarget);
  PrintRatio("peak RSS", Median(options.a.rss_mib), Median(options.b.rss_mib), kMemoryTarget);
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
    bench::MapWatcher watcher;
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
