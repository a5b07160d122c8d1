// One run of setup_probe in a disc folder, under the benchmark's caps, read back into figures.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "bench/child_process.h"
#include "bench/clock.h"

namespace bench {

struct ProbeFigures {
  double setup_ms = 0;        // fork to the end of set-up
  double setup_inner_ms = 0;  // CreateMainForm alone, inside the probe
  double frame_ms = 0;        // fork to the first complete frame
  long peak_rss_kib = 0;
  std::optional<bool> centre_shown;
  double centre_difference = 0;
};

struct ProbeRun {
  std::optional<ProbeFigures> figures;
  std::string failure;  // when there are no figures: why, in a few words
};

struct ProbeLimits {
  std::uint64_t address_space_bytes = 0;
  Clock::duration timeout;
};

// Runs argv (the probe's copy in a disc folder, and its options) with its output in
// output_file, killing it when it outlives the timeout.
ProbeRun RunProbe(const std::vector<std::string>& argv, const std::filesystem::path& output_file,
                  const ProbeLimits& limits);

}  // namespace bench
