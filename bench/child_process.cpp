#include "child_process.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <system_error>
#include <thread>

namespace bench {

ChildProcess::ChildProcess(const std::vector<std::string>& argv) {
  // Everything the child needs is prepared before fork: after it only exec-safe calls are made.
  const std::string dir = std::filesystem::path(argv.front()).parent_path().string();
  std::vector<char*> args;
  for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);

  pid_ = fork();
  if (pid_ < 0) throw std::system_error(errno, std::generic_category(), "fork");
  if (pid_ == 0) {
    if (chdir(dir.c_str()) == 0) execv(args.front(), args.data());
    _exit(127);
  }
}

ChildProcess::~ChildProcess() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

bool ChildProcess::HasExited() {
  if (pid_ <= 0) return true;
  rusage usage{};
  if (wait4(pid_, &status_, WNOHANG, &usage) != pid_) return false;
  pid_ = -1;
  peak_rss_kib_ = usage.ru_maxrss;
  return true;
}

long ChildProcess::StopAndPeakRssKib() {
  using namespace std::chrono_literals;
  if (pid_ > 0) kill(pid_, SIGTERM);
  const auto kill_at = std::chrono::steady_clock::now() + 2s;
  while (!HasExited()) {
    if (std::chrono::steady_clock::now() >= kill_at) kill(pid_, SIGKILL);
    std::this_thread::sleep_for(5ms);
  }
  return peak_rss_kib_;
}

}  // namespace bench
