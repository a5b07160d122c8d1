/*
 * Forks and execs one program and collects its status and peak memory. pid_ carries the state:
 * above 0 while there is a child to wait for, -1 once HasExited or Kill has dealt with it, which
 * turns later calls into no-ops.
 */
#include "bench/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <thread>

namespace bench {

namespace {

using namespace std::chrono_literals;

constexpr auto kPollInterval = 2ms;

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const ChildOptions& options) {
  // Everything the child needs is prepared before fork: after it only exec-safe calls are made.
  const std::string dir = std::filesystem::path(argv.front()).parent_path().string();
  // The pointers lead into argv's own strings; execv needs the closing null.
  std::vector<char*> args;
  for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  const rlimit cap{options.address_space_limit, options.address_space_limit};
  const char* output = options.output_file.empty() ? nullptr : options.output_file.c_str();

  pid_ = fork();
  if (pid_ < 0) throw std::system_error(errno, std::generic_category(), "fork");
  if (pid_ == 0) {
    if (output != nullptr) {
      const int fd = open(output, O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (fd < 0 || dup2(fd, STDOUT_FILENO) < 0 || dup2(fd, STDERR_FILENO) < 0) _exit(127);
      close(fd);
    }
    // Set in the child, so the cap binds the program under test and not the benchmark; a limit
    // survives exec.
    if (cap.rlim_cur != 0 && setrlimit(RLIMIT_AS, &cap) != 0) _exit(127);
    if (chdir(dir.c_str()) == 0) execv(args.front(), args.data());
    // Reached only when chdir or exec fails. _exit leaves the parent's buffered output and exit
    // handlers alone.
    _exit(127);
  }
}

ChildProcess::~ChildProcess() { Kill(); }

bool ChildProcess::HasExited() {
  if (pid_ <= 0) return true;
  rusage usage{};
  if (wait4(pid_, &status_, WNOHANG, &usage) != pid_) return false;
  pid_ = -1;
  peak_rss_kib_ = usage.ru_maxrss;
  return true;
}

bool ChildProcess::WaitForExit(Clock::time_point deadline) {
  while (!HasExited()) {
    // The child is polled before the clock is read, so even a deadline already past gets one look.
    if (Clock::now() >= deadline) return false;
    std::this_thread::sleep_for(kPollInterval);
  }
  return true;
}

void ChildProcess::Kill() {
  if (pid_ <= 0) return;
  kill(pid_, SIGKILL);
  rusage usage{};
  if (wait4(pid_, &status_, 0, &usage) == pid_) peak_rss_kib_ = usage.ru_maxrss;
  pid_ = -1;
}

long ChildProcess::StopAndPeakRssKib() {
  if (pid_ > 0) kill(pid_, SIGTERM);
  // For a child reaped earlier this returns at once, and the stored peak is the answer.
  if (!WaitForExit(Clock::now() + 2s)) Kill();
  return peak_rss_kib_;
}

std::string DescribeStatus(int wait_status) {
  // The waits above do not ask for stopped children, so a status that is no exit is a death by
  // signal.
  if (WIFEXITED(wait_status)) return "exit status " + std::to_string(WEXITSTATUS(wait_status));
  return "signal " + std::to_string(WTERMSIG(wait_status));
}

}  // namespace bench
