// Programs a test starts, killed when the test no longer needs them.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

extern char** environ;

namespace testsupport {

// Only stops a hung test; many programs starting at once on a busy machine take a while.
inline constexpr auto kProcessTimeout = std::chrono::seconds(60);

inline bool WaitUntil(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + kProcessTimeout;
  while (!done() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return done();
}

struct ProcessOptions {
  std::vector<std::string> args;  // after the program's own name
  // Set or replaced in the environment the test runs with; an empty value removes the variable.
  std::vector<std::pair<std::string, std::string>> environment;
  std::optional<std::filesystem::path> output;  // standard output into this file
};

class Process {
 public:
  // `program` without a slash is looked for on PATH.
  Process(const std::filesystem::path& program, const std::filesystem::path& directory,
          const ProcessOptions& options = {}) {
    std::vector<std::string> args{program.string()};
    args.insert(args.end(), options.args.begin(), options.args.end());
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);

    std::vector<std::string> variables;
    for (char** entry = environ; *entry; ++entry) {
      const std::string variable = *entry;
      const std::string name = variable.substr(0, variable.find('='));
      bool replaced = false;
      for (const auto& [setName, value] : options.environment) replaced |= setName == name;
      if (!replaced) variables.push_back(variable);
    }
    for (const auto& [name, value] : options.environment) {
      if (!value.empty()) variables.push_back(name + '=' + value);
    }
    std::vector<char*> envp;
    for (std::string& variable : variables) envp.push_back(variable.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
    if (options.output) {
      ::posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, options.output->c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
    }
    const int error =
        ::posix_spawnp(&pid_, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    ::posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
      throw std::runtime_error("cannot start " + program.string() + ": " + std::strerror(error));
    }
  }
  ~Process() { Kill(); }
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  pid_t Id() const { return pid_; }
  bool Running() {
    if (status_) return false;
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == pid_) status_ = status;
    return !status_;
  }
  // The exit code once it has ended (128 + signal when killed); nothing while it runs.
  std::optional<int> ExitCode() {
    if (Running()) return std::nullopt;
    return WIFEXITED(*status_) ? WEXITSTATUS(*status_) : 128 + WTERMSIG(*status_);
  }
  std::optional<int> WaitForExit() {
    WaitUntil([this] { return !Running(); });
    return ExitCode();
  }
  // A program that cleans up after itself on SIGTERM is best ended with it.
  void Kill(int signal = SIGKILL) {
    if (!Running()) return;
    ::kill(pid_, signal);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    status_ = status;
  }

 private:
  pid_t pid_ = -1;
  std::optional<int> status_;  // wait status once reaped
};

}  // namespace testsupport
