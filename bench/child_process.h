// One run of a program under test: started in its own directory, stopped with SIGTERM, reaped
// with its resource usage.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace bench {

class ChildProcess {
 public:
  // argv[0] is an absolute path; the program runs with its directory as current directory.
  // Throws std::system_error when fork fails.
  explicit ChildProcess(const std::vector<std::string>& argv);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // True once the program has ended by itself; Status() then holds its wait status.
  bool HasExited();
  int Status() const { return status_; }
  // Sends SIGTERM (SIGKILL after two seconds), reaps the program and returns its peak resident
  // set size in KiB.
  long StopAndPeakRssKib();

 private:
  pid_t pid_ = -1;
  int status_ = 0;
  long peak_rss_kib_ = 0;
};

}  // namespace bench
