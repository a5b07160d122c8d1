// One run of a program under test: started in its own directory, optionally with a cap on its
// address space and its output sent to a file, stopped with SIGTERM or killed, reaped with its
// resource usage.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bench/clock.h"

namespace bench {

struct ChildOptions {
  // The most address space the program may take (RLIMIT_AS), in bytes; 0 for no cap.
  std::uint64_t address_space_limit = 0;
  // When set, the program's standard output and error go to this file.
  std::string output_file;
};

class ChildProcess {
 public:
  // argv[0] is an absolute path; the program runs with its directory as current directory.
  // Throws std::system_error when fork fails.
  explicit ChildProcess(const std::vector<std::string>& argv, const ChildOptions& options = {});
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // True once the program has ended; Status() and PeakRssKib() then hold its wait status and
  // peak resident set size.
  bool HasExited();
  int Status() const { return status_; }
  long PeakRssKib() const { return peak_rss_kib_; }
  // Waits until the program ends or the deadline passes; true when it ended.
  bool WaitForExit(Clock::time_point deadline);
  // Ends the program with SIGKILL and reaps it.
  void Kill();
  // Sends SIGTERM (SIGKILL after two seconds), reaps the program and returns its peak resident
  // set size in KiB.
  long StopAndPeakRssKib();

 private:
  pid_t pid_ = -1;
  int status_ = 0;
  long peak_rss_kib_ = 0;
};

// A wait status in words: "exit status N" or "signal N".
std::string DescribeStatus(int wait_status);

}  // namespace bench
