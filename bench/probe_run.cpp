/*
 * Starts the probe with its output going to a file, waits for it to end and turns the exit status
 * and the file into either figures or a failure text, not both. The status is judged first, and
 * the printed times are read only when it shows no failure. Those times are clock readings made
 * inside the probe, which MsAfter sets against the start taken here, so they include starting the
 * process.
 */
#include "bench/probe_run.h"

#include <sys/wait.h>

#include <fstream>
#include <map>
#include <sstream>

#include "bench/probe_status.h"

namespace bench {

namespace {

struct ProbeOutput {
  std::map<std::string, std::string> values;  // first word of a line -> the rest
  std::string last_line;                      // what the program said last, a Qt warning say
};

// The first line with a given first word wins, as emplace leaves an existing key alone. "box disk
// full" is stored as "box" with "disk full", a line without a space with an empty value.
ProbeOutput ReadOutput(const std::filesystem::path& file) {
  ProbeOutput output;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) output.last_line = line;
    const std::size_t space = line.find(' ');
    if (space == line.npos) {
      output.values.emplace(line, "");
    } else {
      output.values.emplace(line.substr(0, space), line.substr(space + 1));
    }
  }
  return output;
}

std::optional<double> MsAfter(const ProbeOutput& output, const std::string& key,
                              Clock::time_point start) {
  const auto found = output.values.find(key);
  if (found == output.values.end()) return std::nullopt;
  const Clock::time_point at{std::chrono::nanoseconds(std::stoll(found->second))};
  return Milliseconds(at - start);
}

// The shift turns bytes into whole MiB, rounding down: 536870912 gives 512.
std::string OverMemory(std::uint64_t cap) {
  return "over limit (memory: " + std::to_string(cap >> 20) + " MiB address space)";
}

}  // namespace

ProbeRun RunProbe(const std::vector<std::string>& argv, const std::filesystem::path& output_file,
                  const ProbeLimits& limits) {
  ProbeRun run;
  const auto started = Clock::now();
  ChildProcess child(argv, {limits.address_space_bytes, output_file.string()});
  if (!child.WaitForExit(started + limits.timeout)) {
    child.Kill();
    run.failure =
        "over limit (time: " +
        std::to_string(std::chrono::duration_cast<std::chrono::seconds>(limits.timeout).count()) +
        " s)";
    return run;
  }
  const int status = child.Status();
  const ProbeOutput output = ReadOutput(output_file);
  const auto box = output.values.find("box");
  // Order matters: the statuses with a known meaning come first, and the last branch takes any
  // other non-zero status or a signal. A box status without a "box" line ends up there too.
  if (WIFEXITED(status) && WEXITSTATUS(status) == kProbeOutOfMemory) {
    run.failure = OverMemory(limits.address_space_bytes);
  } else if (WIFEXITED(status) && WEXITSTATUS(status) == kProbeBoxShown &&
             box != output.values.end()) {
    // A message box can itself report a failed allocation: "std::bad_alloc" contains "alloc" and
    // is put down to the memory cap.
    run.failure = box->second.find("alloc") != std::string::npos
                      ? OverMemory(limits.address_space_bytes)
                      : "message box: " + box->second;
  } else if (WIFEXITED(status) && WEXITSTATUS(status) == kProbeEndedEarly) {
    run.failure = "ended before its first frame";
  } else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    run.failure = "failed (" + DescribeStatus(status) + ")" +
                  (output.last_line.empty() ? "" : ": " + output.last_line);
  }
  if (!run.failure.empty()) return run;

  const auto begin = MsAfter(output, "setup_begin_ns", started);
  const auto end = MsAfter(output, "setup_end_ns", started);
  const auto frame = MsAfter(output, "frame_ns", started);
  // One missing time is enough to reject the run, even with exit status 0.
  if (!begin || !end || !frame) {
    run.failure = "printed no figures" + (output.last_line.empty() ? "" : ": " + output.last_line);
    return run;
  }
  // With the start at 100 ms, set-up from 140 to 190 and the frame at 230, this gives 90 for
  // setup_ms, 50 for setup_inner_ms and 130 for frame_ms.
  ProbeFigures figures{*end, *end - *begin, *frame, child.PeakRssKib(), std::nullopt, 0};
  // Without a "centre" line centre_shown stays empty, which is not the same as false. "yes 1.25"
  // gives true and 1.25, and a "no" still counts as a successful run.
  if (const auto centre = output.values.find("centre"); centre != output.values.end()) {
    std::istringstream words(centre->second);
    std::string shown;
    words >> shown >> figures.centre_difference;
    figures.centre_shown = shown == "yes";
  }
  run.figures = figures;
  return run;
}

}  // namespace bench
