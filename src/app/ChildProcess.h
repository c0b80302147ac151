#pragma once
// ChildProcess: a program of the project run as a child process in tests, with
// one of its output streams read through a pipe. Test support for the app's
// process-level tests.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace app {

// A child process with one of its output streams read through a pipe (the other one goes to
// /dev/null). A read that sees nothing for kWatchdogMs kills the child, so a run that hangs
// fails its test instead of stalling it.
class ChildProcess {
 public:
  enum class Read { Stdout, Stderr };
  static constexpr int kWatchdogMs = 30000;

  ChildProcess(std::string binary, std::vector<std::string> args, Read read) {
    args.insert(args.begin(), std::move(binary));
    std::vector<char*> argv;
    for (auto& a : args)
      argv.push_back(a.data());
    argv.push_back(nullptr);
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("pipe");
    const int piped = read == Read::Stdout ? STDOUT_FILENO : STDERR_FILENO;
    const int silenced = read == Read::Stdout ? STDERR_FILENO : STDOUT_FILENO;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], piped);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, silenced, "/dev/null", O_WRONLY, 0);
    const int spawned = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    fd_ = fds[0];
    if (spawned != 0) throw std::runtime_error(std::string("cannot start ") + argv[0]);
  }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ~ChildProcess() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    close(fd_);
  }

  // Reads until `text` appears or the stream ends.
  bool WaitFor(const std::string& text) {
    while (output_.find(text) == std::string::npos) {
      if (!ReadSome()) return false;
    }
    return true;
  }
  // The first line of the stream, without its newline; empty if the stream ends first.
  std::string FirstLine() {
    while (output_.find('\n') == std::string::npos) {
      if (!ReadSome()) return "";
    }
    return output_.substr(0, output_.find('\n'));
  }
  // Exit status after reading the whole stream; -1 when ended by a signal (or the watchdog).
  int Wait() {
    while (ReadSome()) {
    }
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  void Signal(int signal) { kill(pid_, signal); }
  const std::string& output() const { return output_; }

 private:
  bool ReadSome() {
    pollfd ready{.fd = fd_, .events = POLLIN, .revents = 0};
    if (poll(&ready, 1, kWatchdogMs) <= 0) {
      ADD_FAILURE() << "the child neither wrote nor ended within the watchdog's limit";
      kill(pid_, SIGKILL);
      return false;
    }
    char buffer[4096];
    const ssize_t n = read(fd_, buffer, sizeof buffer);
    if (n <= 0) return false;
    output_.append(buffer, static_cast<size_t>(n));
    return true;
  }

  pid_t pid_ = -1;
  int fd_ = -1;
  std::string output_;
};

}  // namespace app
